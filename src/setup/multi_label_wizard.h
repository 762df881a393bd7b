#pragma once
// MultiLabelPrintWizard ("多个标签同时打印向导"): several different labels
// side by side on one sheet. Three wizard pages (printer and paper; the
// label list, header, page number and copies; border, cut marks and the
// layout's lengths) beside a schematic preview of the sheet. Print runs the
// multi-label sheet and leaves the window open; Cancel and the close button
// keep nothing but the header and page-number settings. The rules live in
// multi_label_wizard_form, the preview in multi_label_wizard_preview.
#include <QDialog>
#include <functional>
#include <memory>

#include "data/source_connection.h"
#include "setup/multi_label_print.h"
#include "setup/multi_label_wizard_form.h"
#include "windows/window_definition.h"

namespace pelvanto {

class PainterSurface;

const WindowDefinition& multiLabelWizardDefinition();

class MultiLabelPrintWizard : public QDialog {
    Q_OBJECT
  public:
    explicit MultiLabelPrintWizard(QWidget* parent = nullptr);
    ~MultiLabelPrintWizard() override;

    void nextMultiLabelStep();
    void previousMultiLabelStep();
    int currentStep() const;
    // Asks for a label file and how many times it goes on the sheet.
    void addLabelsToSheetList();
    // Prints the listed labels, or says that there are none.
    void printListedLabels();
    // The form as the controls hold it now.
    MultiLabelWizardForm form() const;
    QImage previewPicture() const;
    // What the last print run did (nothing printed before the first).
    const MultiLabelOutcome& lastOutcome() const { return outcome_; }

  private:
    // Whether every box the user can type into on page `page` (every page:
    // -1) holds a number in its range; the first that holds none is told,
    // its page shown and the box given the focus.
    bool numbersHold(int page);
    void showForm(const MultiLabelWizardForm& form);
    void showMultiLabelStep(int step);
    void drawPreview();
    void change(const std::function<void(MultiLabelWizardForm&)>& edit, bool redraw);
    void connectControls();
    void editMultiLabelHeader();
    void editMultiLabelPageNumbers();
    void showUnreadableLabel(const std::string& path);

    std::unique_ptr<PainterSurface> board_;
    MultiLabelWizardForm shownForm_;  // what the form holds apart from the controls
    SourceConnection database_;       // handed to the printed labels' data-bound objects
    MultiLabelOutcome outcome_;
    int32_t abort_ = 0;     // set by the abort button, read after each sheet
    bool showing_ = false;  // the window writes its own controls: no redrawing
};

// Opens the wizard modally (the main window's "打印多个标签" command).
void showMultiLabelPrintWizard(QWidget* parent = nullptr);

}  // namespace pelvanto
