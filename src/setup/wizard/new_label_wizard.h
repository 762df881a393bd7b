#pragma once
// NewLabelWizard ("Pelvanto - 标签格式选项", module 8 window 85): the window
// every new label begins with. Its first page offers a new label, the
// template library, another label file or a recent label; a new label is
// described on the inner pages of "新建标签" (size, shape and background;
// printer, paper and sheet layout; order) beside a miniature sheet, and OK
// stores that description in the settings file's [Newlabel], [PrintSetting]
// and [Shownew] sections. The answer is left in program().wizardResult /
// wizardFilePath: 0 nothing chosen, 1 a new label from the stored settings,
// 2 open the path. The current document is never touched.
#include <QDialog>
#include <QImage>
#include <string>

#include "setup/wizard/new_label_settings.h"
#include "setup/wizard/wizard_layout.h"

class QCheckBox;
class QListWidget;
class QTabWidget;
class QTreeWidget;

namespace pelvanto {

class EditBox;

class NewLabelWizard : public QDialog {
    Q_OBJECT
  public:
    explicit NewLabelWizard(QWidget* parent = nullptr);

    // The controls, for the tests and the pictures.
    QTabWidget& pages();       // 选择夹1: options, templates, custom or predefined, new label
    QTabWidget& innerPages();  // 选择夹2: empty, appearance, paper, order
    QTreeWidget& categoryTree();
    QTreeWidget& templateList();
    QListWidget& recentList();
    EditBox* box(const std::string& name);
    QCheckBox& automatic();

    // The first page's choices.
    void describeNewLabel();     // 新建标签_按钮
    void showTemplateLibrary();  // 从模板打开_按钮
    // Next and Back through the inner pages.
    void nextNewLabelPage();
    void previousNewLabelPage();

    // OK: a template when the template page shows one, else a new label.
    void finish();
    // Opens the selected template, the selected recent label or a file.
    void openTemplate();
    void openRecent();
    void openOtherFile();

    // The rows and columns after a change (recompute, `counts` on) or a
    // typed count (check), then the sheet drawn again.
    void recompute(bool counts);
    WizardSheet sheet();
    // The description as the controls hold it: what OK stores.
    NewLabelSettings settings();
    std::string selectedTemplatePath();
    QImage sheetPicture() const { return sheetPicture_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void translateTexts();
    void paintPictures();
    void load();
    void connectControls();
    void showPrinterType(int printerType);
    void useOrdinaryPrinter();
    void useLabelPrinter();
    void applyPaperSize();
    void showCornerSizeBox(bool shown);
    void showSummaries();
    void commitSizeBox(EditBox& box);
    void showPageHeading();
    void enableStepButtons();
    // Whether every shown box of inner page `page` (every inner page: -1)
    // holds a number in its range; the first that holds none is told, its
    // page shown and the box given the focus.
    bool numbersHold(int page);
    void setCaption(const std::string& caption);
    void setBoxText(const char* name, const std::string& text);
    void fillTemplateTree();
    void showCategory();
    void showTemplatePreview();
    void drawSheetPreview();
    void answer(int result, const std::string& path);

    QImage sheetPicture_;
    bool showing_ = false;  // the window writes its own boxes: no reactions
    bool answered_ = false;
};

// Shows the wizard modally over `parent` and returns its answer.
int showNewLabelWizard(QWidget* parent);

}  // namespace pelvanto
