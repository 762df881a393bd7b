// The file life of the designer on the real main window: open, save, the
// backup, close, New with the wizard's answers, a dropped file and the
// command line, with the title, the name tab and the recent-file list.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "canvas/design_area.h"
#include "core/new_document.h"
#include "core/undo_history.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "main_window_fixture.h"
#include "mainwindow/files/file_commands.h"
#include "mainwindow/files/file_flow_view.h"
#include "mainwindow/files/file_flows.h"
#include "mainwindow/files/recent_files.h"

namespace pelvanto {
namespace {

// A failed open is reported as this prefix, then the path, then " 失败！".
constexpr const char* kDamaged = "打开标签 ";

class FileFlows : public test::MainWindowTest {
  protected:
    // A label file with `barcodes` barcodes named after the file.
    std::string label(const std::string& name, int barcodes = 1) {
        // Builds a new document with barcodes named after the file with 1..N appended, on layers
        // 1..N, and writes it to the test folder as name.kvx; for example label("good", 2) gives
        // good1 and good2 in good.kvx.
        LabelDocument d;
        initNewLabelDocument(d);
        for (int i = 1; i <= barcodes; ++i) {
            BarcodeObject b;
            b.name = name + std::to_string(i);
            b.layer = b.sequenceNumber = i;
            d.barcodes.push_back(b);
        }
        d.page.layerCount = barcodes;
        const std::string path = folder() + "/" + name + ".kvx";
        EXPECT_TRUE(writeLabelFile(d, path));
        return path;
    }
    std::string title() { return w().windowTitle().toStdString(); }
    std::string nameTab() { return w().control<QPushButton>("标签名称")->text().toStdString(); }
    // Reads the whole file as bytes, so before-and-after comparisons catch any rewrite.
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Adds an empty barcode and flags the label as modified, so commands that would drop it ask
    // the save question first.
    void modify() {
        program().currentDocument.barcodes.push_back({});
        program().documentModified = 1;
    }
    // A new label shows numbered in the title but unnumbered with an ending on the name tab, with
    // no objects and a single undo entry.
    void expectNewLabel() {
        EXPECT_EQ(title(), "Pelvanto - 新标签1");
        EXPECT_EQ(nameTab(), "新标签.kvx");
        EXPECT_TRUE(program().currentDocument.barcodes.empty());
        EXPECT_EQ(program().undoHistory.size(), 1u);
    }
};

TEST_F(FileFlows, StartUpMakesANewLabelOrOpensTheNamedFile) {
    start();
    expectNewLabel();
    // The window is dropped so the second start builds a fresh one that takes the path as its
    // command line.
    window_.reset();
    const std::string path = label("box");
    start({path});
    EXPECT_EQ(title(), "Pelvanto - " + path);
    EXPECT_EQ(nameTab(), "box.kvx");
    EXPECT_EQ(recentFiles()[0], path);
    EXPECT_EQ(program().undoHistory.size(), 1u);
    EXPECT_TRUE(prompts_.messages().empty());
}

TEST_F(FileFlows, OpenGoodDamagedAndAlreadyOpenFiles) {
    start();
    const std::string good = label("good", 2);
    // Scripts the answer of the open dialog shown by the menu command.
    prompts_.answerFile(good);
    trigger("标签(&F)/打开(&O)");
    EXPECT_EQ(program().currentDocument.barcodes.size(), 2u);
    EXPECT_EQ(program().currentDocument.info.filePath, good);
    EXPECT_EQ(title(), "Pelvanto - " + good);
    EXPECT_EQ(program().documentModified, 0);
    EXPECT_EQ(program().undoHistory.size(), 1u);
    EXPECT_EQ(program().objectList.currentTypeCode(), 10000000);
    QAction* first = w().menuItem("标签(&F)/最近文件1");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->text().toStdString(), "&1 " + good);

    // The file already open: nothing is read, nothing asked, changes stay.
    modify();
    // The open is retried on the same file; the checks show the label stays with three barcodes
    // and still modified.
    prompts_.answerMessage(MsgAnswer::No).answerFile(good);
    trigger("标签(&F)/打开(&O)");
    EXPECT_EQ(program().currentDocument.barcodes.size(), 3u);
    EXPECT_EQ(program().documentModified, 1);

    const std::string damaged = folder() + "/damaged.kvx";
    std::ofstream(damaged) << "not a label";
    prompts_.clear();
    // No to the save question, then the damaged file: two messages, the question and the failure,
    // after which a new label is shown and the recent list keeps the good file first.
    prompts_.answerMessage(MsgAnswer::No).answerFile(damaged);
    trigger("标签(&F)/打开(&O)");
    ASSERT_EQ(prompts_.messages().size(), 2u);
    EXPECT_EQ(prompts_.messages()[1], kDamaged + damaged + " 失败！");
    expectNewLabel();
    EXPECT_EQ(recentFiles()[0], good);
}

TEST_F(FileFlows, SaveQuestionCancelKeepsTheLabel) {
    start();
    modify();
    prompts_.answerMessage(MsgAnswer::Cancel);
    trigger("标签(&F)/打开(&O)");
    EXPECT_EQ(program().documentModified, 1);
    // Cancel at the save question ends the command, so the question is the only prompt.
    EXPECT_EQ(prompts_.shown().size(), 1u);  // no open dialog after Cancel
}

TEST_F(FileFlows, RecentItemOfAGoneFileIsDroppedFromTheList) {
    start();
    const std::string kept = label("kept");
    const std::string gone = label("gone");
    addRecentFile(kept);
    // gone is added last and so is item 1 of the menu.
    addRecentFile(gone);
    refreshRecentFileMenu(w());
    std::filesystem::remove(gone);
    // Opening the removed file fails; it is dropped from the list, kept moves up to item 1 and
    // item 2 is hidden.
    trigger("标签(&F)/最近文件1");
    EXPECT_EQ(prompts_.messages().back(), kDamaged + gone + " 失败！");
    EXPECT_EQ(recentFiles()[0], kept);
    EXPECT_EQ(w().menuItem("标签(&F)/最近文件1")->text().toStdString(), "&1 " + kept);
    EXPECT_FALSE(w().menuItem("标签(&F)/最近文件2")->isVisible());
}

TEST_F(FileFlows, SaveKeepsTheOldFileAsBackupSaveAsDoesNot) {
    // Turns on backups, so a save first keeps the old bytes as path.bak.
    writeSetting("Otherset", "saveback", "1");
    const std::string path = label("label");
    start({path});
    const std::string before = bytes(path);
    modify();
    trigger("标签(&F)/保存(&S)");
    EXPECT_EQ(bytes(path + ".bak"), before);
    EXPECT_NE(bytes(path), before);
    EXPECT_EQ(program().documentModified, 0);
    EXPECT_EQ(prompts_.messages().back(), "标签保存成功！");

    const std::string copy = folder() + "/copy.kvx";
    std::ofstream(copy) << "old";
    prompts_.answerFile(copy);
    // Save As over an existing file writes it without a .bak, and the new path goes before the old
    // one in the recent list.
    trigger("标签(&F)/另存为(&A)");
    EXPECT_FALSE(std::filesystem::exists(copy + ".bak"));
    EXPECT_EQ(title(), "Pelvanto - " + copy);
    EXPECT_EQ(nameTab(), "copy.kvx");
    EXPECT_EQ(recentFiles()[0], copy);
    EXPECT_EQ(recentFiles()[1], path);
    LabelDocument back;
    ASSERT_TRUE(readLabelFile(copy, back));
    // Two barcodes: the one the file was written with plus the one modify added.
    EXPECT_EQ(back.barcodes.size(), 2u);
    EXPECT_EQ(back.info.filePath, copy);
}

TEST_F(FileFlows, FailedSaveKeepsTheNewPathAndSaysSo) {
    start();
    modify();
    const std::string nowhere = folder() + "/no/such/folder/x.kvx";
    // The save dialog answers with a path in a folder that does not exist, so the write fails.
    prompts_.answerFile(nowhere);
    trigger("标签(&F)/保存(&S)");
    EXPECT_EQ(prompts_.messages().back(), "标签保存失败！");
    EXPECT_EQ(program().documentModified, 1);
    // The failed path is kept as the document's path, but the title still shows the new label.
    EXPECT_EQ(program().currentDocument.info.filePath, nowhere);
    EXPECT_EQ(title(), "Pelvanto - 新标签1");
}

TEST_F(FileFlows, CloseAsksOnAModifiedLabel) {
    struct Case {
        int answer;
        bool closed;
        bool saved;
    };
    // Cancel keeps the label and the file, No closes without writing, Yes writes the file and then
    // closes.
    for (const Case c : {Case{MsgAnswer::Cancel, false, false}, Case{MsgAnswer::No, true, false},
                         Case{MsgAnswer::Yes, true, true}}) {
        const std::string path = label("close");
        start({path});
        const std::string before = bytes(path);
        modify();
        prompts_.answerMessage(c.answer);
        trigger("标签(&F)/关闭(&C)");
        // A closed label leaves the bare program name in the title and hides the work board.
        EXPECT_EQ(title() == "Pelvanto", c.closed) << c.answer;
        EXPECT_EQ(w().control("工作底板")->isVisible(), !c.closed) << c.answer;
        EXPECT_EQ(bytes(path) != before, c.saved) << c.answer;
        if (c.closed) {
            EXPECT_EQ(nameTab(), "新标签.kvx");
            EXPECT_FALSE(enabled("标签(&F)/标签常规信息(&I)"));
        }
        // Each case rebuilds the window and rewrites the file, so no case sees what the previous
        // one left.
        window_.reset();
        prompts_.clear();
    }
}

// Yes to the save question, then the save dialog cancelled or a write that
// fails: every command that would drop the label stops and keeps it.
TEST_F(FileFlows, ASaveThatDoesNotHappenKeepsTheLabelForEveryCommand) {
    const std::string other = label("other", 3);
    const std::string nowhere = folder() + "/no/such/folder/x.kvx";
    struct Route {
        const char* name;
        std::function<void()> run;
    };
    // Every command here would replace or drop the current label: close, open, a recent item, a
    // dropped file and New.
    const std::vector<Route> routes = {
        {"close", [this] { trigger("标签(&F)/关闭(&C)"); }},
        {"open",
         [&] {
             prompts_.answerFile(other);
             trigger("标签(&F)/打开(&O)");
         }},
        {"recent",
         [&] {
             addRecentFile(other);
             refreshRecentFileMenu(w());
             trigger("标签(&F)/最近文件1");
         }},
        {"drop",
         [&] { w().client().findChild<DesignArea*>("标签设计区域")->controller().dropFiles({other}, {}); }},
        {"new", [this] { trigger("标签(&F)/新建(&N)"); }},
    };
    for (const Route& r : routes) {
        // Two passes per command: the save dialog cancelled, or a path into a missing folder so
        // the write fails.
        for (const bool cancelled : {true, false}) {
            start();
            int wizard = 0;
            // Counts wizard calls; New must not reach the wizard while the label is kept.
            fileFlowView().showNewLabelWizard = [&] { return ++wizard, 1; };
            modify();
            prompts_.answerMessage(MsgAnswer::Yes);
            if (cancelled)
                prompts_.answerFile(std::nullopt);
            else
                prompts_.answerFile(nowhere);
            r.run();
            const std::string what = std::string(r.name) + (cancelled ? " cancelled" : " failed");
            EXPECT_EQ(program().documentModified, 1) << what;
            // One barcode, the one modify added to the new label, shows the label was not
            // replaced.
            EXPECT_EQ(program().currentDocument.barcodes.size(), 1u) << what;
            EXPECT_TRUE(w().control("工作底板")->isVisible()) << what;
            EXPECT_EQ(wizard, 0) << what;
            EXPECT_FALSE(std::filesystem::exists(nowhere)) << what;
            // Only the question and the save dialog (and the failure's own
            // message): no open dialog, nothing read.
            const auto& shown = prompts_.shown();
            // A cancelled dialog shows two prompts, the question and the save dialog; a failed
            // write adds its failure message for three.
            EXPECT_EQ(shown.size(), cancelled ? 2u : 3u) << what;
            for (const auto& s : shown) EXPECT_NE(s.kind, ScriptedPrompts::Kind::OpenFile) << what;
            window_.reset();
            fileFlowView().showNewLabelWizard = {};
            prompts_.clear();
        }
    }
}

TEST_F(FileFlows, QuitWithASaveThatFailsKeepsRunning) {
    start();
    modify();
    prompts_.answerMessage(MsgAnswer::Yes).answerFile(std::nullopt);
    // With the save cancelled close() is refused and the window stays; answering No lets it close.
    EXPECT_FALSE(w().close());
    EXPECT_TRUE(w().isVisible());
    prompts_.answerMessage(MsgAnswer::No);
    EXPECT_TRUE(w().close());
}

TEST_F(FileFlows, NewFollowsTheWizardsAnswer) {
    const std::string other = label("other", 3);
    start();
    int answer = 0;
    int shown = 0;
    fileFlowView().showNewLabelWizard = [&] {
        ++shown;
        // Answer 2 opens the file the wizard names; any other answer leaves the path empty.
        program().wizardFilePath = answer == 2 ? other : std::string();
        return answer;
    };
    // The menu shows the wizard whatever [Shownew] says; 0 keeps the label.
    modify();
    prompts_.answerMessage(MsgAnswer::No);
    trigger("标签(&F)/新建(&N)");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(program().documentModified, 1);

    // Answer 2 opens the other file with its three barcodes and makes it the first recent file.
    answer = 2;
    prompts_.answerMessage(MsgAnswer::No);
    trigger("标签(&F)/新建(&N)");
    EXPECT_EQ(program().currentDocument.barcodes.size(), 3u);
    EXPECT_EQ(title(), "Pelvanto - " + other);
    EXPECT_EQ(recentFiles()[0], other);

    // Answer 1 makes a new label; since nothing was modified no question is asked, and the undo
    // history restarts so Undo is disabled.
    answer = 1;
    trigger("标签(&F)/新建(&N)");  // not modified: no question
    expectNewLabel();
    EXPECT_EQ(program().undoPosition, 1);
    EXPECT_FALSE(enabled("编辑(&E)/撤消(&U)"));
}

TEST_F(FileFlows, StartUpShowsTheWizardUnlessShownewSaysNo) {
    writeSetting("Shownew", "isshow", "0");
    int shown = 0;
    // Without a wizard hook the call returns 0 even though the wizard would be shown.
    EXPECT_EQ(runNewLabelWizard(true), 0);  // no wizard window: nothing chosen
    fileFlowView().showNewLabelWizard = [&] { return ++shown, 0; };
    EXPECT_EQ(runNewLabelWizard(true), 0);
    EXPECT_EQ(shown, 1);
    writeSetting("Shownew", "isshow", "1");
    // With isshow 1 the wizard is skipped and 1 is returned, so shown stays at 1; isshow 0 and a
    // non-number both show it.
    EXPECT_EQ(runNewLabelWizard(true), 1);
    writeSetting("Shownew", "isshow", "text");
    EXPECT_EQ(runNewLabelWizard(true), 0);
    EXPECT_EQ(shown, 2);
    // Clears the hook so no later code calls the lambda that points at this test's local counter.
    fileFlowView() = {};
}

TEST_F(FileFlows, ADroppedFileOpens) {
    start();
    const std::string path = label("dropped", 2);
    auto* area = w().client().findChild<DesignArea*>("标签设计区域");
    ASSERT_NE(area, nullptr);
    // Of the two dropped paths, the first is an existing label and is opened; the second names no
    // file.
    area->controller().dropFiles({path, folder() + "/second.kvx"}, {});
    EXPECT_EQ(program().currentDocument.barcodes.size(), 2u);
    EXPECT_EQ(title(), "Pelvanto - " + path);
    // A path where nothing is: nothing happens, nothing is said.
    area->controller().dropFiles({folder() + "/nothing.kvx"}, {});
    EXPECT_EQ(title(), "Pelvanto - " + path);
    EXPECT_TRUE(prompts_.messages().empty());
}

}  // namespace
}  // namespace pelvanto
