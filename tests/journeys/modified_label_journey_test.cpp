// Close, Open, New and a file dropped on the canvas while the label holds
// unsaved work, with the save question answered Yes, No and Cancel, and Yes
// with the save dialog cancelled: the work is saved, given up on purpose, or
// kept on screen, never lost.

#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

// The four ways of leaving the current label; the test runs each of them against every Answer,
// sixteen pairs in all.
enum class Command { Close, Open, New, Drop };
// Each Answer decides which replies are queued before the command runs; YesThenCancelTheSaveDialog
// replies Yes to the question and then gives the file dialog an empty result, which stands for the
// dialog being cancelled.
enum class Answer { Yes, No, Cancel, YesThenCancelTheSaveDialog };

// Gives the text for SCOPED_TRACE, so a failure names its pair, for example "Open answered
// Cancel"; the return after the switch is reached only for a value outside the enum.
const char* nameOf(Command c) {
    switch (c) {
        case Command::Close:
            return "Close";
        case Command::Open:
            return "Open";
        case Command::New:
            return "New";
        case Command::Drop:
            return "a dropped file";
    }
    return "";
}
const char* nameOf(Answer a) {
    switch (a) {
        case Answer::Yes:
            return "Yes";
        case Answer::No:
            return "No";
        case Answer::Cancel:
            return "Cancel";
        case Answer::YesThenCancelTheSaveDialog:
            return "Yes, then Cancel in the save dialog";
    }
    return "";
}

class ModifiedLabelJourney : public test::Journey {
  protected:
    // For Open, the file reply is queued after the replies the test has already queued. With Yes,
    // the queue is then Yes, `saved`, Ok, `other`, so the save dialog takes `saved` and the open
    // dialog takes `other`. With Cancel, the `other` reply is never used, and the next iteration's
    // prompts.clear() discards it.
    void run(Command command, const std::string& other) {
        switch (command) {
            case Command::Close:
                trigger("标签(&F)/关闭(&C)");
                break;
            case Command::Open:
                prompts.answerFile(other);
                trigger("标签(&F)/打开(&O)");
                break;
            case Command::New:
                // The wizard handler is registered before the trigger because the wizard opens
                // while the trigger is still running.
                whenWindowOpens([](QWidget& wizard) {
                    click(wizard, "新建标签_按钮");  // a new label
                    click(wizard, "按钮2");          // OK
                });
                trigger("标签(&F)/新建(&N)");
                break;
            case Command::Drop:
                drop(other);
                break;
        }
    }
};

TEST_F(ModifiedLabelJourney, TheWorkIsSavedGivenUpOrKeptNeverLost) {
    // Written once for all pairs; its single barcode and its path are what Open and Drop are
    // checked against.
    const std::string other = path("other.kvx");
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("777"), other));

    for (const Command command : {Command::Close, Command::Open, Command::New, Command::Drop}) {
        for (const Answer answer :
             {Answer::Yes, Answer::No, Answer::Cancel, Answer::YesThenCancelTheSaveDialog}) {
            SCOPED_TRACE(std::string(nameOf(command)) + " answered " + nameOf(answer));
            // Every pair starts from a restarted program, so one pair's leftover document or flags
            // cannot leak into the next.
            restart();
            // The work: one rectangle drawn with the mouse.
            clickToolbar("对象工具栏", 5);
            drag(at(10, 10), at(30, 25));
            ASSERT_EQ(program().currentDocument.rectangles.size(), 1u);
            ASSERT_EQ(program().documentModified, 1);
            const std::string title = w().windowTitle().toStdString();
            const std::string saved = path("work.kvx");
            // Removed so that the existence check below sees only what this pair wrote.
            std::filesystem::remove(saved);

            // Cleared so that shown().front() is the save question raised by this command and not
            // an earlier prompt.
            prompts.clear();
            switch (answer) {
                case Answer::Yes:
                    // Replies are consumed in the order the prompts appear: the save question,
                    // then the save dialog, then the message that follows the save.
                    prompts.answerMessage(MsgAnswer::Yes).answerFile(saved).answerMessage(MsgAnswer::Ok);
                    break;
                case Answer::No:
                    prompts.answerMessage(MsgAnswer::No);
                    break;
                case Answer::Cancel:
                    prompts.answerMessage(MsgAnswer::Cancel);
                    break;
                case Answer::YesThenCancelTheSaveDialog:
                    prompts.answerMessage(MsgAnswer::Yes).answerFile(std::optional<FileDialogResult>{});
                    break;
            }
            run(command, other);
            ASSERT_FALSE(prompts.messages().empty()) << "no save question";
            EXPECT_EQ(prompts.shown().front().style, MsgStyle::YesNoCancel + MsgStyle::IconQuestion);

            // Only Yes and No let the command go on; Cancel and a cancelled save dialog must both
            // stop it.
            const bool goesOn = answer == Answer::Yes || answer == Answer::No;
            if (answer == Answer::Yes) {
                LabelDocument back;
                ASSERT_TRUE(readLabelFile(saved, back)) << "the work was not saved";
                EXPECT_EQ(back.rectangles.size(), 1u);
            } else {
                // With No, Cancel or a cancelled save dialog, no work file may appear.
                EXPECT_FALSE(std::filesystem::exists(saved));
            }
            if (goesOn) {
                // After Close or New the rectangle is gone; after Open or Drop the document is the
                // other file, with its one barcode and its path.
                EXPECT_TRUE(program().currentDocument.rectangles.empty()) << "the command did not go on";
                if (command == Command::Open || command == Command::Drop) {
                    EXPECT_EQ(program().currentDocument.info.filePath, other);
                    EXPECT_EQ(program().currentDocument.barcodes.size(), 1u);
                }
            } else {
                // Stopped: the work is still on screen, still marked unsaved.
                EXPECT_EQ(program().currentDocument.rectangles.size(), 1u) << "the work was lost";
                // Still marked modified, and the title compared with the one taken before the
                // command.
                EXPECT_EQ(program().documentModified, 1);
                EXPECT_EQ(w().windowTitle().toStdString(), title);
                expectCanvasShowsTheDocument("the command stopped");
            }
        }
    }
}

}  // namespace
}  // namespace pelvanto
