// Undo and redo leave the selection on the objects the step changed, not on
// whatever was selected when the restored state was recorded: a move, a
// line-width change on the panel, a delete and a drawing, each undone and
// redone after another object was edited before it. The panel follows the
// selection and the canvas draws its marks. An alias typed in the alias
// dialog is one step that one undo takes back.
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTimer>

#include "journey_fixture.h"
#include "platform/program_home.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// Which of the four objects of the journey are selected, in the order
// barcode, text, rectangle, line (absent objects read false).
std::string selection() {
    const LabelDocument& d = program().currentDocument;
    auto flag = [](const auto& list) { return !list.empty() && list.front().selected ? '1' : '0'; };
    return {flag(d.barcodes), flag(d.texts), flag(d.rectangles), flag(d.lines)};
}

class UndoSelectionJourney : public test::Journey {
  protected:
    void undo(const std::string& after) {
        trigger("编辑(&E)/撤消(&U)");
        expectCanvasShowsTheDocument("undo of " + after);
    }
    void redo(const std::string& after) {
        trigger("编辑(&E)/重复(&R)");
        expectCanvasShowsTheDocument("redo of " + after);
    }
    // Selects the barcode with a click and nudges it: the newest recorded
    // state before each step below has the barcode selected.
    void editTheBarcode() {
        clickAt(at(20, 10));
        key(Qt::Key_Right);
        ASSERT_EQ(selection(), "1000");
    }
};

TEST_F(UndoSelectionJourney, UndoAndRedoSelectWhatTheStepChanged) {
    start();
    drawWithTool(1, at(5, 5), at(35, 15));    // barcode
    drawWithTool(10, at(5, 25), at(30, 32));  // text
    drawWithTool(5, at(62, 5), at(78, 15));   // rectangle (the barcode grows to its code's width)
    drawWithTool(2, at(45, 30), at(75, 30));  // line
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.barcodes.size() + d.texts.size() + d.rectangles.size() + d.lines.size(), 4u);

    // A move of the rectangle.
    editTheBarcode();
    clickAt(at(70, 10));
    ASSERT_EQ(selection(), "0010");
    const float drawnX = d.rectangles[0].x1;
    drag(at(70, 10), at(75, 12));
    ASSERT_GT(d.rectangles[0].x1, drawnX + 2);
    undo("the rectangle's move");
    EXPECT_FLOAT_EQ(d.rectangles[0].x1, drawnX);
    EXPECT_EQ(selection(), "0010");
    EXPECT_EQ(program().currentObjectType, ObjectType::Rectangle);
    redo("the rectangle's move");
    EXPECT_GT(d.rectangles[0].x1, drawnX + 2);
    EXPECT_EQ(selection(), "0010");

    // The line's width typed on the panel.
    editTheBarcode();
    clickAt(at(60, 30));
    ASSERT_EQ(selection(), "0001");
    const int32_t drawnWidth = d.lines[0].lineWidth;
    auto* width = findControl<EditBox>(w().client(), "直线属性编辑框3");
    ASSERT_NE(width, nullptr);
    const QString shownWidth = width->text();
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "5");
    QTest::keyClick(width, Qt::Key_Return);
    settle();
    ASSERT_NE(d.lines[0].lineWidth, drawnWidth);
    undo("the line's width");
    EXPECT_EQ(d.lines[0].lineWidth, drawnWidth);
    EXPECT_EQ(selection(), "0001");
    EXPECT_EQ(program().currentObjectType, ObjectType::Line);
    EXPECT_EQ(width->text(), shownWidth);

    // The text deleted: its undo brings it back selected, the redo deletes
    // it again and leaves nothing selected.
    editTheBarcode();
    clickAt(at(17.5, 28.5));
    ASSERT_EQ(selection(), "0100");
    trigger("编辑(&E)/删除(&D)");
    ASSERT_TRUE(d.texts.empty());
    undo("the text's delete");
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(selection(), "0100");
    EXPECT_EQ(program().currentObjectType, ObjectType::Text);
    redo("the text's delete");
    EXPECT_TRUE(d.texts.empty());
    EXPECT_EQ(selection(), "0000");

    // A rectangle drawn: its undo takes it away; what stays is left as it
    // was when the rectangle was drawn, nothing selected.
    editTheBarcode();
    drawWithTool(5, at(65, 40), at(80, 50));
    ASSERT_EQ(d.rectangles.size(), 2u);
    undo("a rectangle drawn");
    ASSERT_EQ(d.rectangles.size(), 1u);
    EXPECT_EQ(selection(), "0000");
}

// Answers the alias dialog of the auxiliary library with `alias` once it is
// the modal window (looked for every 10 ms for up to a minute; after that
// whatever modal window is open is hidden, which ends it, and the test fails).
void answerAliasDialog(const QString& alias) {
    auto* poll = new QTimer(qApp);
    const QDeadlineTimer deadline(60000);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, alias, deadline] {
        QWidget* dialog = QApplication::activeModalWidget();
        const bool open = dialog && dialog->objectName() == "ObjectAliasWindow";
        if (!open && !deadline.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (!open) {
            ADD_FAILURE() << "the alias dialog did not open within a minute";
            if (dialog) dialog->hide();
            return;
        }
        // The library's own widget classes are its own: the box is reached as
        // the line edit it is.
        auto* box = findControl<QLineEdit>(*dialog, "编辑框1");
        auto* ok = findControl<QPushButton>(*dialog, "按钮1");
        if (!box || !ok) return;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, alias);
        ok->click();
    });
    poll->start(10);
}

TEST_F(UndoSelectionJourney, AnAliasChangeIsOneStepThatOneUndoTakesBack) {
    // The alias dialog comes from the auxiliary library of the installed
    // folder, which ends the program when the login file it keeps in the
    // program folder is missing.
    std::filesystem::copy_file(std::filesystem::path(PELVANTO_PROGRAM_DIR) / "vnfuknkf.snf",
                               path("vnfuknkf.snf"));
    setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
    start();
    drawWithTool(5, at(10, 10), at(30, 20));
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.rectangles.size(), 1u);
    auto* list = w().control<QComboBox>("对象组件组合框");
    ASSERT_NE(list, nullptr);
    const QString entry = list->currentText();
    const int32_t before = program().undoPosition;

    answerAliasDialog("price");
    trigger("对象(&O)/设置对象别名");
    ASSERT_EQ(d.rectangles[0].alias, "price");
    EXPECT_EQ(program().undoPosition, before + 1);
    EXPECT_EQ(list->currentText(), entry + "(price)");

    trigger("编辑(&E)/撤消(&U)");
    EXPECT_EQ(d.rectangles[0].alias, "");
    EXPECT_EQ(list->currentText(), entry);
    EXPECT_EQ(program().undoPosition, before);
    setInstalledProgramFolder({});
}

}  // namespace
}  // namespace pelvanto
