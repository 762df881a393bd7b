#pragma once
// PrintSetupWizard ("打印设置向导"): the sheet set-up of the current label on
// three wizard pages (printer and paper; quantity, header and page number;
// layout) beside a miniature sheet and a one-line summary. OK stores the
// settings; Print and Preview store them and then print or preview; Cancel
// and the close button store nothing. The rules live in print_settings_form.
#include <QDialog>
#include <functional>
#include <memory>

#include "setup/print_settings_form.h"
#include "windows/window_definition.h"

namespace pelvanto {

class EditBox;
class PainterSurface;

const WindowDefinition& printSettingsWindowDefinition();

// The page header and page number windows the two settings buttons open;
// they edit program().headerSettingsCopy and pageNumberSettingsCopy.
struct PageSettingsRoutines {
    std::function<void(QWidget* parent)> header;
    std::function<void(QWidget* parent)> pageNumbers;
};
PageSettingsRoutines& pageSettingsRoutines();
// Enables the buttons that open those windows: each where its print option
// is on and its window is installed.
void enablePageSettingsButtons(QWidget& window, const char* headerButton, const char* pageNumberButton,
                               bool printHeader, bool printPageNumber);

class PrintSettingsWindow : public QDialog {
    Q_OBJECT
  public:
    // What closed the window.
    enum class Outcome { Cancelled, Saved, Print, Preview };

    explicit PrintSettingsWindow(QWidget* parent = nullptr);
    ~PrintSettingsWindow() override;

    void nextWizardPage();
    void previousWizardPage();
    void savePrintSettings(Outcome outcome);
    Outcome outcome() const { return outcome_; }
    int currentPage() const;
    // The form as the controls hold it now.
    PrintSettingsForm form() const;
    QImage previewPicture() const;

  private:
    // Whether every box the user can type into on page `page` (every page:
    // -1) holds a number in its range; the first that holds none is told,
    // its page shown and the box given the focus.
    bool numbersHold(int page);
    void showForm(const PrintSettingsForm& form);
    void showWizardPage(int page);
    void recompute(bool rows, bool columns);
    void connectControls();
    void onPrinterTypeChosen(int index);
    void onPaperChosen(int index);
    void onMarkClicked(SheetMark mark, bool checked);
    void openHeaderSettings();
    void openPageNumberSettings();

    std::unique_ptr<PainterSurface> board_;
    PrintSettingsForm shownForm_;  // what the form holds apart from the controls
    Outcome outcome_ = Outcome::Cancelled;
    bool showing_ = false;  // the window writes its own boxes: no recomputing
};

// The print settings of the current label, modally; after Print the run
// starts, after Preview the print preview opens.
void showPrintSettingsWindow(QWidget* parent = nullptr);
// Makes the window the program's print settings routine (the command line's
// print-settings mode and the preview's settings command open it).
void installPrintSettingsWindow();

}  // namespace pelvanto
