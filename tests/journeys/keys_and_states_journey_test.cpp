// The designer by the keyboard and from its first start: Alt with a letter
// nothing takes is never typed; the number boxes of the new-label wizard and
// the print settings keep their page until they hold a number in range; Tab
// goes round the main window over the controls that show; the no-label state
// is one whichever way it is reached; a window left with OK and nothing
// changed marks nothing on the shipped text-source sample; a width out of
// range is refused before it is stored.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <set>

#include "journey_fixture.h"
#include "platform/numbers.h"
#include "properties/panel_page.h"
#include "properties/panel_rules.h"
#include "properties/property_panel.h"
#include "samples/sample_labels.h"
#include "windows/window_focus.h"

namespace pelvanto {
namespace {

class KeysAndStatesJourney : public test::Journey {
  protected:
    std::string shown(const char* control) {
        if (auto* label = w().control<QLabel>(control)) return label->text().toStdString();
        if (auto* edit = w().control<QLineEdit>(control)) return edit->text().toStdString();
        ADD_FAILURE() << control;
        return {};
    }
    // What the no-label state shows: the status bar names no label, the
    // position boxes take nothing.
    void expectNoLabelShown(const std::string& road) {
        SCOPED_TRACE(road);
        EXPECT_EQ(shown("打印机标签"), "Pelvanto") << "the status bar names no label";
        for (const char* box : {"左边编辑框", "顶边编辑框"})
            EXPECT_FALSE(w().control(box)->isEnabled()) << box << ": no label to place anything on";
    }
    // The label page of the new-label wizard: its options page, 新建标签,
    // then Next to the label's size.
    static void toLabelSizePage(QWidget& wizard) {
        click(wizard, "新建标签_按钮");
        click(wizard, "按钮6");
        settle();
        auto* inner = findControl<QTabWidget>(wizard, "选择夹2");
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->currentIndex(), 1);
    }
    static int innerPage(QWidget& wizard) {
        return findControl<QTabWidget>(wizard, "选择夹2")->currentIndex();
    }
    // Clears the box with the keyboard and types `text` into it.
    static void retype(QLineEdit& box, const QString& text) {
        box.setFocus(Qt::MouseFocusReason);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
        settle();
    }
};

// On the label page of the wizard, with the height box focused and Back(U)
// disabled, Alt+U types nothing; an emptied height box keeps the wizard on
// its page with a message, at Next and at OK alike, and the label made at
// last has the size typed.
TEST_F(KeysAndStatesJourney, TheWizardsBoxesTakeNoLetterAndKeepTheirPage) {
    bool walked = false;
    whenWindowOpens([&](QWidget& wizard) {
        toLabelSizePage(wizard);
        auto* height = in<QLineEdit>(wizard, "标签页面编辑框2");
        ASSERT_NE(height, nullptr);
        ASSERT_FALSE(in<QWidget>(wizard, "按钮7")->isEnabled()) << "Back is off on the first page";
        const QString before = height->text();
        height->setFocus(Qt::MouseFocusReason);
        height->selectAll();
        QTest::keyClick(height, Qt::Key_U, Qt::AltModifier);
        EXPECT_EQ(height->text(), before) << "Alt+U is no text";

        for (const QString& typed : {QString(), QString("0"), QString("1e39")}) {
            SCOPED_TRACE(typed.toStdString());
            retype(*height, typed);
            prompts.clear();
            click(wizard, "按钮6");  // Next
            EXPECT_EQ(innerPage(wizard), 1) << "the page is kept";
            EXPECT_EQ(prompts.messages().size(), 1u) << "and the user is told";
            EXPECT_EQ(QApplication::focusWidget(), height) << "the box is typed into again";
        }
        retype(*height, "30");
        click(wizard, "按钮6");
        EXPECT_EQ(innerPage(wizard), 2);
        // Emptied again from the paper page: OK turns back to it.
        height->setText("");
        prompts.clear();
        click(wizard, "按钮2");  // OK
        ASSERT_TRUE(wizard.isVisible()) << "OK made no label";
        EXPECT_EQ(innerPage(wizard), 1);
        EXPECT_EQ(prompts.messages().size(), 1u);
        retype(*height, "30");
        click(wizard, "按钮2");
        walked = true;
        keepWindowOpen();  // OK closed it
    });
    start({}, true);
    ASSERT_TRUE(walked);
    const LabelPage& page = program().currentDocument.page;
    EXPECT_EQ(formatFixed(textToNumber(page.labelHeight), 2), "30.00");
    EXPECT_GT(textToNumber(page.labelWidth), 0);
}

// Enter on the wizard's OK button, reached by the keyboard, presses it as
// Space does: the label is made with the size typed.
TEST_F(KeysAndStatesJourney, EnterOnTheFocusedOkButtonPressesIt) {
    bool pressed = false;
    whenWindowOpens([&](QWidget& wizard) {
        toLabelSizePage(wizard);
        auto* height = in<QLineEdit>(wizard, "标签页面编辑框2");
        ASSERT_NE(height, nullptr);
        retype(*height, "30");
        auto* ok = in<QWidget>(wizard, "按钮2");
        ASSERT_NE(ok, nullptr);
        ok->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ok, Qt::Key_Return);
        pressed = !wizard.isVisible();
        if (pressed) keepWindowOpen();  // Enter closed it
    });
    start({}, true);
    EXPECT_TRUE(pressed) << "Enter on OK left the wizard open";
    EXPECT_EQ(formatFixed(textToNumber(program().currentDocument.page.labelHeight), 2), "30.00");
}

// The print settings keep their page and the label's layout while a count
// box holds no count.
TEST_F(KeysAndStatesJourney, ThePrintSettingsKeepTheirPageUntilACountIsACount) {
    start();
    const PrintLayout before = program().currentDocument.printLayout;
    bool walked = false;
    whenWindowOpens([&](QWidget& window) {
        auto* pages = findControl<QTabWidget>(window, "打印设置向导夹");
        ASSERT_NE(pages, nullptr);
        click(window, "打印设置下一步");
        settle();
        const int countsPage = pages->currentIndex();
        auto* quantity = in<QLineEdit>(window, "打印设置编辑框3");
        ASSERT_NE(quantity, nullptr);
        ASSERT_TRUE(quantity->isEnabled());
        retype(*quantity, "");
        QTest::keyClick(quantity, Qt::Key_O, Qt::AltModifier);  // a letter nothing on this page takes
        prompts.clear();
        click(window, "打印设置下一步");
        EXPECT_EQ(pages->currentIndex(), countsPage) << "Next kept the page";
        EXPECT_EQ(prompts.messages().size(), 1u);
        click(window, "打印设置上一步");
        prompts.clear();
        click(window, "打印设置确定");
        EXPECT_TRUE(window.isVisible()) << "OK stored nothing";
        EXPECT_EQ(pages->currentIndex(), countsPage) << "OK turned to the box";
        EXPECT_EQ(prompts.messages().size(), 1u);
        walked = true;
    });
    trigger("标签(&F)/打印设置(&U)");
    ASSERT_TRUE(walked);
    EXPECT_EQ(program().currentDocument.printLayout, before);
}

// Tab from the canvas goes round the whole main window and back, resting
// only on controls that show, the property panel's tab row never; Shift+Tab
// goes round the other way.
TEST_F(KeysAndStatesJourney, TabGoesRoundTheMainWindowOverShownControls) {
    start();
    drawWithTool(5, at(10, 10), at(30, 20));
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        canvas().setFocus(Qt::MouseFocusReason);
        settle();
        QWidget* first = QApplication::focusWidget();
        ASSERT_EQ(first, &canvas());
        std::set<QWidget*> visited;
        bool round = false;
        for (int step = 0; step < 400 && !round; ++step) {
            QWidget* from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr);
            QTest::keyClick(from, key);
            QWidget* to = QApplication::focusWidget();
            ASSERT_NE(to, nullptr);
            ASSERT_NE(to, from) << "the focus stays on " << from->objectName().toStdString() << " ("
                                << from->metaObject()->className() << ")";
            EXPECT_TRUE(showsInItsWindow(*to))
                << to->objectName().toStdString() << " (" << to->metaObject()->className() << ") "
                << to->width() << "x" << to->height() << " shows nothing";
            EXPECT_EQ(to->window(), &w()) << "Tab left the main window";
            round = to == first;
            visited.insert(to);
        }
        EXPECT_TRUE(round) << "Tab did not come round to the canvas";
        std::set<std::string> names;
        for (QWidget* v : visited) names.insert(v->objectName().toStdString());
        for (const char* control : {"左边编辑框", "顶边编辑框", "对象组件组合框"})
            EXPECT_TRUE(names.count(control)) << control << " is not on the way round";
        const PanelPage* page = propertyPanel()->page(*panelPageOfType(RectangleObject::kTypeCode));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(names.count(page->layout().widthBox)) << "the panel's width box is not on the way round";
    }
}

// The first start with the wizard left is the state 标签 › 关闭 leaves.
TEST_F(KeysAndStatesJourney, TheWizardLeftAtTheFirstStartLeavesNoLabel) {
    whenWindowOpens([](QWidget&) {});  // closed by its close box
    start({}, true);
    ASSERT_EQ(windowsOpened.size(), 1u) << "the wizard did not open";
    expectNoLabelShown("the wizard left at the start");
    trigger("标签(&F)/新建(&N)");  // Shownew on: the wizard asks again
    expectNoLabelShown("the wizard left again");
}

// The text-source sample as it ships (written as samples/ is written), opened
// as it comes: its data-source window left with OK and nothing changed adds
// no step and leaves nothing to save.
TEST_F(KeysAndStatesJourney, TheSamplesDataSourceWindowLeftWithOkMarksNothing) {
    ASSERT_TRUE(writeSampleLabels(folder()));
    start({path("text-source.kvx")});
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.dataSources.size(), 1u);
    ASSERT_EQ(program().documentModified, 0);
    const DataSourceObject stored = d.dataSources[0];
    const size_t steps = program().undoHistory.size();
    const QPoint source = at((stored.x1 + stored.x2) / 2, (stored.y1 + stored.y2) / 2);
    bool opened = false;
    whenWindowOpens([&](QWidget& window) {
        opened = true;
        click(window, "按钮3");  // OK
    });
    doubleClickAt(source);
    ASSERT_TRUE(opened) << "the data-source window did not open";
    EXPECT_EQ(program().documentModified, 0) << "nothing to save";
    EXPECT_EQ(program().undoHistory.size(), steps) << "no undo step";
    EXPECT_FALSE(program().commands.undoMenu) << "Undo stays off";
    prompts.clear();
    trigger("标签(&F)/关闭(&C)");
    EXPECT_TRUE(prompts.messages().empty()) << "closing asks nothing";
}

// A width far past any label (1e39 would be infinite as a float and saved
// as nothing) is refused: the box shows the width kept, the file keeps it.
TEST_F(KeysAndStatesJourney, AWidthOutOfRangeIsRefusedBeforeItIsStored) {
    start();
    drawWithTool(5, at(10, 10), at(30, 20));
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.rectangles.size(), 1u);
    clickAt(at(20, 10));
    ASSERT_NE(propertyPanel(), nullptr);
    const PanelPage* page = propertyPanel()->page(*panelPageOfType(RectangleObject::kTypeCode));
    ASSERT_NE(page, nullptr);
    auto* width = w().findChild<QLineEdit*>(QString::fromStdString(page->layout().widthBox));
    ASSERT_NE(width, nullptr);
    const float kept = d.rectangles[0].width;
    const size_t steps = program().undoHistory.size();
    for (const char* typed : {"1e39", "-1e39", "100001"}) {
        SCOPED_TRACE(typed);
        typeInto(*width, typed);
        EXPECT_EQ(d.rectangles[0].width, kept);
        EXPECT_EQ(width->text().toStdString(), formatFixed(kept, 2));
        EXPECT_EQ(program().undoHistory.size(), steps);
    }
    typeInto(*width, "25");
    EXPECT_FLOAT_EQ(d.rectangles[0].width, 25.f) << "a width in range is stored";
    // The position bar alike: a place past any label moves nothing.
    auto* left = w().control<QLineEdit>("左边编辑框");
    ASSERT_NE(left, nullptr);
    const float x = std::min(d.rectangles[0].x1, d.rectangles[0].x2);
    const size_t placed = program().undoHistory.size();
    typeInto(*left, "1e39");
    EXPECT_EQ(std::min(d.rectangles[0].x1, d.rectangles[0].x2), x);
    EXPECT_EQ(left->text().toStdString(), formatFixed(x, 2));
    EXPECT_EQ(program().undoHistory.size(), placed);
    prompts.answerFile(path("wide.kvx")).answerMessage(MsgAnswer::Ok);
    trigger("标签(&F)/保存(&S)");
    trigger("标签(&F)/关闭(&C)");
    prompts.answerFile(path("wide.kvx"));
    trigger("标签(&F)/打开(&O)");
    ASSERT_EQ(program().currentDocument.rectangles.size(), 1u);
    EXPECT_FLOAT_EQ(program().currentDocument.rectangles[0].width, 25.f);
}

// Select all after a level guide line: the bar shows no edge of the line,
// the panel the page; a value typed into the bar with the objects selected
// moves none of them and turns no view to one of them.
TEST_F(KeysAndStatesJourney, SelectAllAfterAGuideLineAndTheBarTypedInto) {
    start();
    drawWithTool(5, at(10, 10), at(30, 20));  // rectangle
    drawWithTool(4, at(50, 10), at(60, 20));  // circle
    clickToolbar("对象工具栏", 0);
    pullGuideLine(false, at(70, 40));
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.guideLines.size(), 1u);
    clickAt(at(80, d.guideLines[0].y));
    ASSERT_TRUE(d.guideLines[0].selected);
    auto* left = w().control<QLineEdit>("左边编辑框");
    auto* top = w().control<QLineEdit>("顶边编辑框");
    ASSERT_TRUE(left && top);
    ASSERT_EQ(top->text().toStdString(), formatFixed(d.guideLines[0].y, 2));
    auto* list = w().control<QComboBox>("对象组件组合框");
    ASSERT_NE(list, nullptr);
    const auto expectSeveral = [&](const std::string& step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(d.guideLines[0].selected) << "the objects are the selection, not the line";
        EXPECT_EQ(top->text().toStdString(), "") << "the bar shows the line's place";
        EXPECT_EQ(left->text().toStdString(), "");
        EXPECT_EQ(list->currentIndex(), list->count() - 1)
            << "the object list names " << list->currentText().toStdString();
        EXPECT_EQ(propertyPanel()->tabs().currentIndex(), panelPageOfType(ObjectType::LabelPage));
        EXPECT_NE(shown("打印机标签").find("标签页面"), std::string::npos) << shown("打印机标签");
        expectCanvasShowsTheDocument(step);
    };
    trigger("编辑(&E)/全选(&A)");
    ASSERT_TRUE(program().multipleSelection);
    expectSeveral("Select all");
    const RectangleObject rectangle = d.rectangles[0];
    const CircleObject circle = d.circles[0];
    const size_t steps = program().undoHistory.size();
    typeInto(*left, "50");
    typeInto(*top, "3");
    EXPECT_EQ(d.rectangles[0].x1, rectangle.x1) << "nothing moves";
    EXPECT_EQ(d.circles[0].x1, circle.x1);
    EXPECT_EQ(d.rectangles[0].y1, rectangle.y1);
    EXPECT_EQ(program().undoHistory.size(), steps);
    expectSeveral("values typed into the bar");
}

// The text page's rotation list turns the text about its centre: the left
// and top boxes show where it now begins, as after choosing the text again.
TEST_F(KeysAndStatesJourney, TheRotationListRefreshesTheTextsPlace) {
    start();
    drawWithTool(10, at(30, 20), at(60, 26));
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.texts.size(), 1u);
    clickAt(at(45, 23));
    auto* turn = w().findChild<QComboBox*>("文字属性组合框14");
    ASSERT_NE(turn, nullptr);
    ASSERT_GE(turn->count(), 2);
    chooseFromOpenList(*turn, 1);
    const TextObject& text = d.texts[0];
    ASSERT_NE(text.rotation, 0) << "the text did not turn";
    const auto boxText = [&](const char* name) {
        auto* box = w().findChild<QLineEdit*>(name);
        return box ? box->text().toStdString() : std::string("no box ") + name;
    };
    EXPECT_EQ(boxText("文字属性编辑框21"), formatFixed(std::min(text.x1, text.x2), 2)) << "left";
    EXPECT_EQ(boxText("文字属性编辑框22"), formatFixed(std::min(text.y1, text.y2), 2)) << "top";
    EXPECT_EQ(shown("左边编辑框"), formatFixed(std::min(text.x1, text.x2), 2)) << "the position bar";
    EXPECT_EQ(boxText("文字属性编辑框1"), formatFixed(text.width, 2));
    // Chosen again, the text shows the same.
    const std::string leftShown = boxText("文字属性编辑框21");
    clickAt(at(85, 50));
    clickAt(at((text.x1 + text.x2) / 2, (text.y1 + text.y2) / 2));
    EXPECT_EQ(boxText("文字属性编辑框21"), leftShown);
}

}  // namespace
}  // namespace pelvanto
