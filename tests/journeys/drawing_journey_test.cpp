// A new label from the wizard, every kind of object drawn with the mouse,
// then moved, resized and nudged; every step undone and redone. After each
// step the screen shows the document as it is.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "journey_fixture.h"
#include "support/document_content.h"

namespace pelvanto {
namespace {

using test::contentOf;

// Counts the objects of `type` in the current document by reading the size of the list that
// withObjectList hands over; `n` stays 0 if the callback is never called.
int countOf(int32_t type) {
    int n = 0;
    withObjectList(program().currentDocument, type, [&](auto& list) { n = static_cast<int>(list.size()); });
    return n;
}

struct Box {
    float x1, y1, x2, y2;
};
// Corners of the object numbered 1 of `type`. The box is value-initialised, so it comes back all
// zero when withObject finds no such object.
Box boxOf(int32_t type) {
    Box b{};
    withObject(program().currentDocument, type, 1, [&](auto& o, auto&) { b = {o.x1, o.y1, o.x2, o.y2}; });
    return b;
}

// Records the document after every step, so that the undo and redo walk at the end can compare
// what each position restores with what the user had.
class DrawingJourney : public test::Journey {
  protected:
    // The document after each step the user took, and the undo position.
    struct Step {
        std::string what;
        // program().undoPosition straight after the step. Undo and redo find a step's snapshot by
        // matching this value.
        int32_t position;
        LabelDocument content;
    };
    std::vector<Step> steps;

    // The canvas is checked first, and only then are the position and a copy of the content
    // recorded. The snapshot is what undo must restore when it lands on this position.
    void stepDone(const std::string& what) {
        expectCanvasShowsTheDocument(what);
        steps.push_back({what, program().undoPosition, contentOf(program().currentDocument)});
    }

    // Picks the tool, then gives one click per point with no drag. Ending the shape is left to the
    // caller: a right click for the curve, a click near the first point for the polygon.
    void placePoints(int tool, const std::vector<QPoint>& points) {
        clickToolbar("对象工具栏", tool);
        for (const QPoint& p : points) clickAt(p);
    }
};

TEST_F(DrawingJourney, EveryKindDrawnMovedResizedNudgedUndoneAndRedone) {
    // Queued before start(), because start(..., true) opens the wizard as a modal window, and the
    // fixture answers it with the next queued handler.
    whenWindowOpens([](QWidget& wizard) {
        // A new label, its size on the first page of the new label's settings.
        click(wizard, "新建标签_按钮");
        click(wizard, "按钮6");  // Next
        for (const auto& [box, text] :
             {std::pair{"标签页面编辑框1", "90"}, std::pair{"标签页面编辑框2", "55"}}) {
            auto* edit = in<QLineEdit>(wizard, box);
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(edit->isVisible()) << box;
            // Selecting everything first makes the typed size replace the box's default rather
            // than add to it.
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        click(wizard, "按钮2");  // OK
    });
    start({}, true);
    // The wizard must be the only modal window opened during start.
    ASSERT_EQ(windowsOpened.size(), 1u);
    // The page sizes are stored as text, so they are parsed before the comparison.
    EXPECT_DOUBLE_EQ(std::stod(program().currentDocument.page.labelWidth), 90);
    EXPECT_DOUBLE_EQ(std::stod(program().currentDocument.page.labelHeight), 55);
    EXPECT_EQ(w().windowTitle().toStdString(), "Pelvanto - 新标签1");
    expectCanvasShowsTheDocument("the new label");
    // The baseline snapshot. The undo walk may go back as far as this position but never before
    // it.
    steps.push_back({"start", program().undoPosition, contentOf(program().currentDocument)});

    const std::string picture = path("dot.png");
    QImage dot(16, 16, QImage::Format_RGB32);
    dot.fill(Qt::darkBlue);
    ASSERT_TRUE(dot.save(QString::fromStdString(picture)));

    drawWithTool(1, at(5, 5), at(40, 20));
    EXPECT_EQ(countOf(ObjectType::Barcode), 1);
    stepDone("a barcode drawn");
    drawWithTool(2, at(55, 5), at(85, 8));
    EXPECT_EQ(countOf(ObjectType::Line), 1);
    stepDone("a line drawn");
    placePoints(3, {at(55, 12), at(65, 20), at(75, 12)});
    // A right click at a fourth place ends the three-point curve. Without it, countOf would still
    // see no curve.
    hover(at(85, 20));
    mouse(QEvent::MouseButtonPress, at(85, 20), Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, at(85, 20), Qt::RightButton);
    settle();
    EXPECT_EQ(countOf(ObjectType::Curve), 1);
    stepDone("a curve placed point by point");
    drawWithTool(4, at(5, 25), at(15, 35));
    EXPECT_EQ(countOf(ObjectType::Circle), 1);
    stepDone("a circle drawn");
    drawWithTool(5, at(20, 25), at(35, 35));
    EXPECT_EQ(countOf(ObjectType::Rectangle), 1);
    stepDone("a rectangle drawn");
    drawWithTool(6, at(40, 25), at(50, 35));
    EXPECT_EQ(countOf(ObjectType::Diamond), 1);
    stepDone("a diamond drawn");
    // The fourth point lies 0.2 mm from the first, near enough to close the polygon instead of
    // adding a point.
    placePoints(7, {at(55, 25), at(70, 25), at(62, 35), at(55.2, 25.2)});
    EXPECT_EQ(countOf(ObjectType::Polygon), 1);
    stepDone("a polygon closed at its first point");
    drawWithTool(8, at(75, 25), at(85, 35));
    EXPECT_EQ(countOf(ObjectType::FilledRectangle), 1);
    stepDone("a filled rectangle drawn");
    drawParagraph(at(5, 40), at(25, 52), "Hello paragraph", at(80, 50));
    ASSERT_EQ(countOf(ObjectType::Paragraph), 1);
    EXPECT_EQ(program().currentDocument.paragraphs[0].content, "Hello paragraph");
    stepDone("a paragraph typed in place");
    drawWithTool(10, at(30, 40), at(45, 50));
    EXPECT_EQ(countOf(ObjectType::Text), 1);
    stepDone("a text drawn");
    prompts.answerFile(picture);
    drawWithTool(11, at(50, 40), at(60, 52));
    EXPECT_EQ(countOf(ObjectType::Picture), 1);
    stepDone("a picture chosen and drawn");
    drawWithTool(12, at(65, 40), at(75, 50));
    EXPECT_EQ(countOf(ObjectType::DataSource), 1);
    stepDone("a data source drawn");
    // Twelve objects were drawn, one per tool, and each gave one layer.
    EXPECT_EQ(program().currentDocument.page.layerCount, 12);

    // The rectangle: selected with a click, moved, resized, nudged.
    clickAt(at(27, 30));
    // Taken after the selecting click, so the move below is measured from the rectangle as drawn.
    const Box drawn = boxOf(ObjectType::Rectangle);
    // A drag by 3 mm right and down. The checks allow some slack (more than 2 mm, width within 0.3
    // mm) for snapping and pixel rounding.
    drag(at(27, 30), at(30, 33));
    const Box moved = boxOf(ObjectType::Rectangle);
    EXPECT_GT(moved.x1, drawn.x1 + 2);
    EXPECT_NEAR(moved.x2 - moved.x1, drawn.x2 - drawn.x1, 0.3);
    stepDone("the rectangle moved");
    // Its bottom-right handle lies just outside the corner.
    drag(at(moved.x2, moved.y2) + QPoint(6, 6), at(moved.x2 + 4, moved.y2 + 3) + QPoint(6, 6));
    const Box resized = boxOf(ObjectType::Rectangle);
    // Resizing by the bottom-right handle keeps the left edge and moves only x2, by about 4 mm.
    EXPECT_NEAR(resized.x1, moved.x1, 1e-3);
    EXPECT_GT(resized.x2, moved.x2 + 2);
    stepDone("the rectangle resized");
    // Only the direction of the nudge is checked, not its size.
    key(Qt::Key_Right);
    EXPECT_GT(boxOf(ObjectType::Rectangle).x1, resized.x1);
    stepDone("the rectangle nudged right");
    key(Qt::Key_Down, Qt::ShiftModifier);
    // No position check here: the long step is judged only by the canvas and, later, by its undo
    // snapshot.
    stepDone("the rectangle nudged down a long step");

    // Every step back as far as the undo depth of the settings reaches (to
    // the new label if it reaches that far), then forward again.
    const int32_t depth = program().systemSettings.ondotim;
    const int32_t count = static_cast<int32_t>(program().undoHistory.size());
    const int32_t first =
        depth == 0 ? steps.front().position : std::max(steps.front().position, count - depth);
    while (program().undoPosition > first) {
        const int32_t before = program().undoPosition;
        trigger("编辑(&E)/撤消(&U)");
        // ASSERT rather than EXPECT, so that an undo that does not move ends the test instead of
        // looping forever.
        ASSERT_LT(program().undoPosition, before) << "undo did not step back";
        // Only positions that match a recorded step have a snapshot. Positions in between get just
        // the canvas check.
        for (const Step& s : steps)
            if (s.position == program().undoPosition) {
                EXPECT_EQ(contentOf(program().currentDocument), s.content) << "undone to: " << s.what;
            }
        expectCanvasShowsTheDocument("undo to step " + std::to_string(program().undoPosition));
    }
    // Redo runs back up to the position recorded by the last step.
    const int32_t last = steps.back().position;
    while (program().undoPosition < last) {
        const int32_t before = program().undoPosition;
        trigger("编辑(&E)/重复(&R)");
        ASSERT_GT(program().undoPosition, before) << "redo did not step forward";
        for (const Step& s : steps)
            if (s.position == program().undoPosition) {
                EXPECT_EQ(contentOf(program().currentDocument), s.content) << "redone to: " << s.what;
            }
        expectCanvasShowsTheDocument("redo to step " + std::to_string(program().undoPosition));
    }
    EXPECT_EQ(contentOf(program().currentDocument), steps.back().content);
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

// The texts the property panel shows in its boxes.
std::vector<std::string> panelTexts(MainWindow& window) {
    // Visible line edits only. The list is empty if the panel control is missing.
    std::vector<std::string> texts;
    if (QWidget* panel = window.control("属性对象选择夹1"))
        for (auto* box : panel->findChildren<QLineEdit*>())
            if (box->isVisible()) texts.push_back(box->text().toStdString());
    return texts;
}
bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
// Formats a value the way the panel shows it, e.g. 12.5 becomes "12.50".
std::string twoDecimals(float mm) { return QString::number(mm, 'f', 2).toStdString(); }

using ViewsJourney = test::Journey;

// The object list, the panel and the status bar follow what the pointer does.
TEST_F(ViewsJourney, TheListThePanelAndTheStatusBarFollowThePointer) {
    start();
    auto* list = w().control<QComboBox>("对象组件组合框");
    ASSERT_NE(list, nullptr);
    // The rectangle spans 10–30 × 10–20 mm and the circle 50–65 × 25–40 mm, so the clicks below
    // hit each by its middle.
    drawWithTool(5, at(10, 10), at(30, 20));
    drawWithTool(4, at(50, 25), at(65, 40));
    const std::string rectangle = program().currentDocument.rectangles[0].name;
    const std::string circle = program().currentDocument.circles[0].name;

    clickAt(at(20, 15));
    EXPECT_NE(list->currentText().toStdString().find(rectangle), std::string::npos)
        << list->currentText().toStdString();
    EXPECT_TRUE(shows(panelTexts(w()), rectangle));
    // The Shift-click adds the circle to the selection, and the list moves to the circle.
    clickAt(at(57, 32), Qt::ShiftModifier);
    EXPECT_NE(list->currentText().toStdString().find(circle), std::string::npos)
        << list->currentText().toStdString();
    // A plain click on the already selected circle leaves the list and panel on the circle.
    clickAt(at(57, 32));
    EXPECT_NE(list->currentText().toStdString().find(circle), std::string::npos)
        << list->currentText().toStdString();
    EXPECT_TRUE(shows(panelTexts(w()), circle));

    // A drag of the selection (the rectangle and the circle): the panel
    // shows where the circle went.
    drag(at(57, 32), at(67, 37));
    // The panel shows the circle's new x1 rounded to two decimals, so the test compares against
    // the same formatting.
    EXPECT_TRUE(shows(panelTexts(w()), twoDecimals(program().currentDocument.circles[0].x1)));

    // The pointer's label position in the status bar.
    hover(at(40.5, 12.5));
    settle();
    auto* x = w().control<QLabel>("鼠标坐标X");
    auto* y = w().control<QLabel>("鼠标坐标Y");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    // mid(2) skips the two-character prefix before the number. The 0.5 mm tolerance covers pixel
    // rounding of the hover point.
    EXPECT_NEAR(x->text().mid(2).toDouble(), 40.5, 0.5) << x->text().toStdString();
    EXPECT_NEAR(y->text().mid(2).toDouble(), 12.5, 0.5) << y->text().toStdString();

    // The page clicked: the list shows the page entry.
    clickAt(at(85, 52));
    EXPECT_NE(list->currentText().toStdString().find("标签页面"), std::string::npos)
        << list->currentText().toStdString();
}

}  // namespace
}  // namespace pelvanto
