#pragma once
// The new-label wizard: a new label described by its size, shape, paper and
// sheet layout (stored in the settings file's [Newlabel], [PrintSetting]
// and [Shownew] sections), or a template, a recent label or another file to
// open. Its answer is left in program().wizardResult / wizardFilePath:
// 0 nothing chosen, 1 a new label from the stored settings, 2 open the path.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace pelvanto {

struct WizardSheet;

class NewLabelWizard : public QDialog {
    Q_OBJECT
  public:
    explicit NewLabelWizard(QWidget* parent = nullptr);

    // The controls, for the tests.
    QTabWidget& pages() { return *pages_; }
    QTreeWidget& categoryTree() { return *tree_; }
    QListWidget& templateList() { return *templates_; }
    QListWidget& recentList() { return *recent_; }
    QLineEdit* box(const std::string& name) const;
    QCheckBox& automatic() { return *automatic_; }

    // OK: a template when the template page shows one, else a new label.
    void finish();
    // Opens the selected template, the selected recent label or a file.
    void openTemplate();
    void openRecent();
    void openOtherFile();

    // The rows and columns after a change (recompute) or a typed count
    // (check), then the sheet drawn again.
    void recompute(bool counts);
    WizardSheet sheet() const;
    std::string selectedTemplatePath() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* buildNewLabelPage();
    QWidget* buildTemplatePage();
    QWidget* buildRecentPage();
    void loadSettings();
    void storeSettings();
    void fillTemplateTree();
    void showCategory();
    void showTemplatePreview();
    void drawSheetPreview();
    void answer(int result, const std::string& path);

    QTabWidget* pages_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QListWidget* templates_ = nullptr;
    QListWidget* recent_ = nullptr;
    QLabel* templatePicture_ = nullptr;
    QLabel* sheetPicture_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* shape_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QRadioButton* rowByRow_ = nullptr;
    QRadioButton* columnByColumn_ = nullptr;
    QCheckBox* mirror_ = nullptr;
    QCheckBox* automatic_ = nullptr;
    QCheckBox* dontShow_ = nullptr;
    bool answered_ = false;
};

// Shows the wizard modally over `parent` and returns its answer.
int showNewLabelWizard(QWidget* parent);

}  // namespace pelvanto
