// A window opened and left changes nothing: the property windows of a saved
// label's barcode and text and its data-source window, each closed with
// Escape, its close box or Cancel, leave the label unchanged (closing asks
// nothing) and add no undo step.
#include <QTest>

#include "journey_fixture.h"

namespace pelvanto {
namespace {

class WindowLeftJourney : public test::Journey {};

TEST_F(WindowLeftJourney, AWindowOpenedAndLeftChangesNothing) {
    start();
    drawWithTool(1, at(5, 5), at(35, 15));     // barcode
    drawWithTool(10, at(5, 25), at(30, 32));   // text
    drawWithTool(12, at(60, 30), at(66, 36));  // data source
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.barcodes.size() + d.texts.size() + d.dataSources.size(), 3u);
    prompts.answerFile(path("work.kvx")).answerMessage(MsgAnswer::Ok);
    trigger("标签(&F)/保存(&S)");
    ASSERT_EQ(program().documentModified, 0);

    struct Visit {
        const char* what;
        QPoint where;
        std::function<void(QWidget&)> leave;
    };
    const Visit visits[] = {
        {"the barcode's window, Escape", at(20, 10),
         [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"the text's window, its close box", at(10, 28), [](QWidget& window) { closeWindow(window); }},
        {"the data-source window, Cancel", at(62, 32), [](QWidget& window) { click(window, "按钮4"); }},
        {"the data-source window, Escape", at(62, 32),
         [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.what);
        const size_t steps = program().undoHistory.size();
        const int32_t position = program().undoPosition;
        const EditCommandStates commands = program().commands;
        whenWindowOpens(visit.leave);
        doubleClickAt(visit.where);
        ASSERT_EQ(windowsNotOpened(), 0u) << "the window did not open";
        EXPECT_EQ(program().documentModified, 0);
        EXPECT_EQ(program().undoHistory.size(), steps);
        EXPECT_EQ(program().undoPosition, position);
        EXPECT_EQ(program().commands, commands);
    }
    // Closing asks nothing: no message is answered.
    prompts.clear();
    trigger("标签(&F)/关闭(&C)");
    EXPECT_TRUE(prompts.messages().empty());
}

}  // namespace
}  // namespace pelvanto
