/*
 * Registers the wizard's screenshots by name. Each entry resets the program to a new label, builds
 * a fresh wizard and turns it to one page: the options, the template library with a template
 * chosen, the custom-or-predefined choice, or one of the four inner pages. It then shows the
 * wizard, lets pending events run and grabs its image.
 */
#include "setup/wizard/new_label_wizard_screens.h"

#include <QApplication>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/new_document.h"
#include "core/program.h"
#include "setup/wizard/new_label_wizard.h"
#include "windows/screen_check.h"

namespace pelvanto {

namespace {

void settle() {
    // Three passes are made, so events posted while handling the earlier passes also run before
    // the grab.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The wizard opens over a new label.
void newLabel() {
    resetProgram();
    initNewLabelDocument(program().currentDocument);
}

QImage shown(NewLabelWizard& wizard) {
    wizard.show();
    settle();
    return grabScreen(wizard);
}

// The template page with the first template of the first category that
// has one chosen, so that its preview shows.
QImage templatePage() {
    newLabel();
    NewLabelWizard wizard;
    wizard.showTemplateLibrary();
    QTreeWidget& tree = wizard.categoryTree();
    // The outer loop stops as soon as some category has filled the template list. The inner break
    // only ends the scan of that category's children. If no category holds a template, nothing is
    // selected and the preview stays empty.
    for (int t = 0; t < tree.topLevelItemCount() && wizard.templateList().topLevelItemCount() == 0; ++t)
        for (int c = 0; c < tree.topLevelItem(t)->childCount(); ++c) {
            tree.setCurrentItem(tree.topLevelItem(t)->child(c));
            if (wizard.templateList().topLevelItemCount() > 0) break;
        }
    if (QTreeWidgetItem* first = wizard.templateList().topLevelItem(0))
        wizard.templateList().setCurrentItem(first);
    return shown(wizard);
}

}  // namespace

std::vector<NewLabelWizardScreen> newLabelWizardScreens() {
    std::vector<NewLabelWizardScreen> screens;
    screens.push_back({"NewLabelWizard-tab0", [] {
                           newLabel();
                           NewLabelWizard wizard;
                           return shown(wizard);
                       }});
    screens.push_back({"NewLabelWizard-tab1", [] { return templatePage(); }});
    screens.push_back({"NewLabelWizard-tab2", [] {
                           newLabel();
                           NewLabelWizard wizard;
                           wizard.describeNewLabel();
                           return shown(wizard);
                       }});
    for (int page = 0; page < 4; ++page)
        screens.push_back({"NewLabelWizard-tab3-page" + std::to_string(page), [page] {
                               newLabel();
                               // Shown first, then turned to the new label's pages as the user does.
                               NewLabelWizard wizard;
                               wizard.describeNewLabel();
                               wizard.show();
                               settle();
                               wizard.pages().setCurrentIndex(3);
                               // Each call presses Next once from the first inner page, so "page2"
                               // is reached by two presses.
                               for (int i = 0; i < page; ++i) wizard.nextNewLabelPage();
                               return shown(wizard);
                           }});
    return screens;
}

}  // namespace pelvanto
