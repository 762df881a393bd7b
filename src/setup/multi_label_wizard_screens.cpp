/*
 * Builds the pictures of the multi-label wizard's three steps for the screens registry. Each
 * registry entry holds a lambda, and nothing is built until that entry's take is called. The
 * lambda resets the program and writes three label files into a temporary folder. It hands their
 * paths and copy counts to the wizard through scripted prompts, then moves the wizard to its step
 * and grabs the window.
 */
#include "setup/multi_label_wizard_screens.h"

#include <QApplication>
#include <QTemporaryDir>

#include "core/new_document.h"
#include "core/program.h"
#include "files/label_file_writer.h"
#include "platform/prompts.h"
#include "setup/multi_label_wizard.h"
#include "windows/screen_check.h"

namespace pelvanto {

namespace {

void settle() {
    // Three passes of processEvents let queued show and paint events be handled before grabScreen
    // takes the picture.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The wizard on the given step after three labels were added through its
// own add button: 90 × 55 twice, then 60 × 40 and 100 × 70.
QImage wizardStep(int step) {
    resetProgram();
    QTemporaryDir folder;
    ScriptedPrompts scripted;
    PromptsGuard guard(scripted);
    MultiLabelPrintWizard window;
    const struct {
        const char* width;
        const char* height;
        const char* copies;
    } labels[] = {{"90.00", "55.00", "2"}, {"60.00", "40.00", "1"}, {"100.00", "70.00", "1"}};
    int n = 0;
    for (const auto& label : labels) {
        LabelDocument document;
        initNewLabelDocument(document);
        document.page.labelWidth = label.width;
        document.page.labelHeight = label.height;
        const std::string path = folder.filePath("label" + QString::number(++n) + ".kvx").toStdString();
        // A file that fails to write is skipped and its label is never added. n has already
        // advanced, so the later files are still named label2 and label3.
        if (!writeLabelFile(document, path)) continue;
        // Sets the answers the scripted prompts give when addLabelsToSheetList asks for a file and
        // for an input.
        scripted.answerFile(path).answerInput(label.copies);
        window.addLabelsToSheetList();
    }
    // Step 0 leaves the wizard on its first step, and step 2 calls nextMultiLabelStep twice.
    for (int i = 0; i < step; ++i) window.nextMultiLabelStep();
    window.show();
    settle();
    return grabScreen(window);
}

}  // namespace

std::vector<MultiLabelWizardScreen> multiLabelWizardScreens() {
    std::vector<MultiLabelWizardScreen> screens;
    // Each lambda captures step by value, so each entry grabs its own step; the names run from
    // page0 to page2.
    for (int step = 0; step < 3; ++step)
        screens.push_back(
            {"MultiLabelPrintWizard-page" + std::to_string(step), [step] { return wizardStep(step); }});
    return screens;
}

}  // namespace pelvanto
