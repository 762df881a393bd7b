// Real gestures on the canvas widget: every kind drawn with its tool, click,
// Shift-click and rubber-band selection, moves by drag and by the arrow keys,
// resizes by every handle, delete and duplicate, and one undo step each that
// undo and redo restore exactly.
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <iterator>
#include <limits>

#include "canvas/arrange/arrange_commands.h"
#include "canvas/arrange/arrange_offsets.h"
#include "canvas/arrange/z_order.h"
#include "canvas/context_menu.h"
#include "canvas/object_access.h"
#include "canvas/paragraph_editor.h"
#include "canvas_test_support.h"
#include "core/object_list.h"
#include "platform/prompts.h"

namespace pelvanto {
namespace {

using test::CanvasFixture;
using test::contentOf;

// The box of the only object of a kind.
struct Box {
    float x1, y1, x2, y2;
};
Box boxOf(int32_t type, int index = 1) {
    Box b{};
    withObject(program().currentDocument, type, index, [&](auto& o, auto&) { b = {o.x1, o.y1, o.x2, o.y2}; });
    return b;
}
int countOf(int32_t type) {
    int n = 0;
    withObjectList(program().currentDocument, type, [&](auto& list) { n = static_cast<int>(list.size()); });
    return n;
}
bool isSelected(int32_t type, int index = 1) {
    bool s = false;
    withObject(program().currentDocument, type, index, [&](auto& o, auto&) { s = o.selected; });
    return s;
}

// The entries a list built afresh gives for the document (the list shown
// is left as it was).
std::vector<ObjectListItem> freshObjectListEntries() {
    const ObjectListModel shown = program().objectList;
    program().objectList = ObjectListModel{};
    refreshObjectList(1, program().currentDocument.page.layerCount, false);
    std::vector<ObjectListItem> fresh = program().objectList.items;
    program().objectList = shown;
    return fresh;
}

// Undo takes the last step back to `before` exactly; redo brings `after` back.
void expectUndoRedo(const LabelDocument& before, const LabelDocument& after) {
    stepUndoHistory(-1);
    EXPECT_EQ(contentOf(program().currentDocument), contentOf(before));
    stepUndoHistory(1);
    EXPECT_EQ(contentOf(program().currentDocument), contentOf(after));
}

class CanvasGestures : public CanvasFixture {};

TEST_F(CanvasGestures, EveryBoxKindIsDrawnWithItsTool) {
    const int tools[] = {1, 2, 4, 5, 6, 8, 10, 12};
    for (int tool : tools) {
        const int32_t type = ObjectType::LabelPage + 10000 * tool;
        const LabelDocument before = doc();
        const size_t steps = program().undoHistory.size();
        const QPoint from = at(10, 10), to = at(40, 30);
        drawWithTool(tool, from, to);
        ASSERT_EQ(countOf(type), 1) << type;
        const Box b = boxOf(type);
        EXPECT_NEAR(b.x1, mmX(from), 1e-3) << type;
        EXPECT_NEAR(b.y1, mmY(from), 1e-3) << type;
        if (type == ObjectType::Barcode) {
            EXPECT_NEAR(b.x2 - b.x1, 44.748, 0.01);  // a default EAN-13 symbol wide
        } else if (type == ObjectType::DataSource) {
            EXPECT_NEAR(b.x2 - b.x1, 8.4, 0.01);
        } else {
            EXPECT_NEAR(b.x2, mmX(to), 1e-3) << type;
            EXPECT_NEAR(b.y2, mmY(to), 1e-3) << type;
        }
        EXPECT_TRUE(isSelected(type)) << type;
        EXPECT_EQ(program().objectSelected, 1);
        EXPECT_EQ(program().currentTool, ObjectType::LabelPage);  // back to the pointer
        EXPECT_EQ(program().undoHistory.size(), steps + 1) << type;
        expectUndoRedo(before, doc());
    }
    EXPECT_EQ(doc().page.layerCount, 8);
}

TEST_F(CanvasGestures, AClickMakesThirtyByTwentyMillimetresAtZoomOne) {
    for (const char* zoom : {"100", "200"}) {
        SetUp();
        controller().setZoomBox(std::string(zoom) + "%", zoom);
        controller().centreLabelInView(true);
        controller().selectTool(5);
        click(at(5, 5));
        const Box b = boxOf(ObjectType::Rectangle);
        const double factor = std::string(zoom) == "100" ? 1 : 2;
        EXPECT_NEAR(b.x2 - b.x1, 30 / factor, 1e-3) << zoom;
        EXPECT_NEAR(b.y2 - b.y1, 20 / factor, 1e-3) << zoom;
        TearDown();
    }
}

TEST_F(CanvasGestures, CtrlKeepsTheToolAndShiftDrawsASquare) {
    drawWithTool(4, at(10, 10), at(30, 20), Qt::ShiftModifier);
    const Box b = boxOf(ObjectType::Circle);
    EXPECT_NEAR(b.x2 - b.x1, b.y2 - b.y1, 1e-3);
    drawWithTool(5, at(10, 30), at(20, 40), Qt::ControlModifier);
    EXPECT_EQ(program().currentTool, ObjectType::Rectangle);
    drag(at(30, 30), at(40, 40));
    EXPECT_EQ(countOf(ObjectType::Rectangle), 2);
}

TEST_F(CanvasGestures, CurveAndPolygonArePlacedPointByPoint) {
    controller().selectTool(3);
    click(at(10, 10));
    hover(at(20, 30));
    click(at(20, 30));
    hover(at(30, 12.7));
    click(at(30, 12.7));
    hover(at(40, 20));
    mouse(canvas, QEvent::MouseButtonPress, at(40, 20), Qt::RightButton);
    ASSERT_EQ(countOf(ObjectType::Curve), 1);
    const CurveObject& curve = doc().curves[0];
    EXPECT_EQ(curve.points.size(), 8u);
    EXPECT_FLOAT_EQ(curve.points[4], 30.0f);  // later points are whole millimetres
    EXPECT_FLOAT_EQ(curve.points[5], 12.0f);
    EXPECT_FALSE(state().pointEntryActive);
    EXPECT_TRUE(isSelected(ObjectType::Curve));

    const size_t steps = program().undoHistory.size();
    controller().selectTool(7);
    click(at(50, 10));
    hover(at(70, 10));
    click(at(70, 10));
    hover(at(60, 30));
    click(at(60, 30));
    hover(at(50.2, 10.2));
    click(at(50.2, 10.2));  // near the first vertex: closes the polygon
    ASSERT_EQ(countOf(ObjectType::Polygon), 1);
    EXPECT_EQ(doc().polygons[0].points.size(), 6u);
    EXPECT_FALSE(state().pointEntryActive);
    EXPECT_EQ(program().undoHistory.size(), steps + 1);
}

TEST_F(CanvasGestures, EscAbandonsAPolygonBeingPlaced) {
    controller().selectTool(7);
    click(at(50, 10));
    hover(at(70, 10));
    click(at(70, 10));
    key(Qt::Key_Escape);
    EXPECT_EQ(countOf(ObjectType::Polygon), 0);
    EXPECT_EQ(doc().page.layerCount, 0);
    EXPECT_EQ(program().currentTool, ObjectType::LabelPage);
}

TEST_F(CanvasGestures, ParagraphTypedInPlace) {
    drawWithTool(9, at(10, 10), at(50, 30));
    auto* editor = canvas->findChild<QPlainTextEdit*>(QStringLiteral("段落内容写字板"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(countOf(ObjectType::Paragraph), 0);  // made when the text is committed
    const size_t steps = program().undoHistory.size();
    editor->insertPlainText(QStringLiteral("abc"));
    click(at(70, 45));
    ASSERT_EQ(countOf(ObjectType::Paragraph), 1);
    EXPECT_EQ(doc().paragraphs[0].content, "abc");
    EXPECT_EQ(program().undoHistory.size(), steps + 1);
    EXPECT_FALSE(editor->isVisible());

    // A double click edits it; emptying the editor stores the empty text.
    click(at(20, 20));
    mouse(canvas, QEvent::MouseButtonDblClick, at(20, 20), Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText().toStdString(), "abc");
    editor->clear();
    EXPECT_EQ(doc().paragraphs[0].content, "");
    click(at(70, 45));
    EXPECT_EQ(doc().paragraphs[0].content, "");
    EXPECT_EQ(program().undoHistory.size(), steps + 2);

    // A paragraph drag closed empty makes nothing and records nothing.
    drawWithTool(9, at(10, 35), at(50, 50));
    click(at(70, 45));
    EXPECT_EQ(countOf(ObjectType::Paragraph), 1);
    EXPECT_EQ(program().undoHistory.size(), steps + 2);
}

TEST_F(CanvasGestures, ADoubleClickOpensTheObjectsWindowButEditsAParagraphInPlace) {
    std::vector<int32_t> opened;
    controller().hooks().openPropertyWindow = [&](int32_t type) { opened.push_back(type); };
    drawWithTool(5, at(10, 10), at(20, 20));
    drawWithTool(9, at(30, 10), at(50, 30));
    canvas->findChild<QPlainTextEdit*>(QStringLiteral("段落内容写字板"))->insertPlainText("p");
    const struct {
        QPoint where;
        std::vector<int32_t> opened;
    } cases[] = {
        {at(15, 15), {ObjectType::Rectangle}},
        {at(40, 20), {}},  // the paragraph's editor opens instead
        {at(70, 45), {}},  // the empty page
    };
    for (const auto& c : cases) {
        opened.clear();
        click(c.where);
        mouse(canvas, QEvent::MouseButtonDblClick, c.where, Qt::LeftButton);
        EXPECT_EQ(opened, c.opened) << c.where.x();
    }
}

TEST_F(CanvasGestures, PictureFromTheFileDialog) {
    QTemporaryDir dir;
    const std::string good = (dir.path() + "/dot.png").toStdString();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(good)));
    const std::string bad = (dir.path() + "/broken.png").toStdString();
    {
        QFile f(QString::fromStdString(bad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    // Files that are not read at all: a FIFO (a read would wait for ever), a
    // device without end and a picture padded past the picture limit.
    const std::string fifo = (dir.path() + "/pipe.png").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (dir.path() + "/huge.png").toStdString();
    ASSERT_TRUE(QFile::copy(QString::fromStdString(good), QString::fromStdString(huge)));
    ASSERT_TRUE(QFile::resize(QString::fromStdString(huge), qint64{400} << 20));  // sparse
    ScriptedPrompts prompts;
    PromptsGuard guard(prompts);
    const std::string unreadable[] = {bad, fifo, "/dev/zero", huge};
    for (const std::string& path : unreadable) prompts.answerFile(path);
    prompts.answerFile(good).answerFile(std::optional<FileDialogResult>{});
    for (std::size_t i = 0; i < std::size(unreadable); ++i) {
        const std::string& path = unreadable[i];
        drawWithTool(11, at(10, 10), at(30, 30));
        EXPECT_EQ(countOf(ObjectType::Picture), 0) << path;  // no object, and the user is told why
        ASSERT_EQ(prompts.messages().size(), i + 1) << path;
        EXPECT_NE(
            prompts.messages()[i].find(QFileInfo(QString::fromStdString(path)).fileName().toStdString()),
            std::string::npos);
    }
    drawWithTool(11, at(10, 10), at(30, 30));
    ASSERT_EQ(countOf(ObjectType::Picture), 1);
    EXPECT_EQ(doc().pictures[0].pictureFile, good);
    EXPECT_FALSE(doc().pictures[0].pictureData.empty());
    drawWithTool(11, at(40, 10), at(50, 30));  // cancelled
    EXPECT_EQ(countOf(ObjectType::Picture), 1);
    EXPECT_EQ(program().currentTool, ObjectType::LabelPage);
}

TEST_F(CanvasGestures, ClickShiftClickAndRubberBand) {
    drawWithTool(5, at(10, 10), at(20, 20));
    drawWithTool(5, at(30, 10), at(40, 20));
    drawWithTool(4, at(50, 10), at(60, 20));
    const size_t steps = program().undoHistory.size();
    click(at(15, 15));
    EXPECT_TRUE(isSelected(ObjectType::Rectangle, 1));
    EXPECT_FALSE(isSelected(ObjectType::Rectangle, 2));
    EXPECT_FALSE(isSelected(ObjectType::Circle));
    click(at(35, 15), Qt::ShiftModifier);
    EXPECT_TRUE(isSelected(ObjectType::Rectangle, 1));
    EXPECT_TRUE(isSelected(ObjectType::Rectangle, 2));
    EXPECT_TRUE(program().multipleSelection);
    click(at(15, 15), Qt::ShiftModifier);  // takes it out again
    EXPECT_FALSE(isSelected(ObjectType::Rectangle, 1));
    EXPECT_TRUE(isSelected(ObjectType::Rectangle, 2));

    // A band from bottom-right to top-left catches what lies wholly inside.
    drag(at(62, 22), at(25, 5));
    EXPECT_FALSE(isSelected(ObjectType::Rectangle, 1));
    EXPECT_TRUE(isSelected(ObjectType::Rectangle, 2));
    EXPECT_TRUE(isSelected(ObjectType::Circle));
    EXPECT_TRUE(program().multipleSelection);
    EXPECT_EQ(program().objectSelected, 1);
    EXPECT_TRUE(program().commands.deleteMenu);
    // Selection changes record nothing.
    EXPECT_EQ(program().undoHistory.size(), steps);
    click(at(80, 45));
    EXPECT_EQ(program().objectSelected, 0);
    EXPECT_FALSE(program().commands.deleteMenu);
}

TEST_F(CanvasGestures, MoveByDragAndShiftKeepsToOneAxis) {
    drawWithTool(5, at(10, 10), at(20, 20));
    const Box start = boxOf(ObjectType::Rectangle);
    const LabelDocument before = doc();
    const QPoint from = at(15, 15), to = at(25, 18);
    drag(from, to);
    const Box moved = boxOf(ObjectType::Rectangle);
    EXPECT_NEAR(moved.x1 - start.x1, mmX(to) - mmX(from), 1e-3);
    EXPECT_NEAR(moved.y1 - start.y1, mmY(to) - mmY(from), 1e-3);
    EXPECT_NEAR(moved.x2 - moved.x1, 10, 0.3);
    expectUndoRedo(before, doc());

    // With Shift held at the release the move keeps to the longer axis.
    press(at(20, 17));
    moveTo(at(30, 19), Qt::ShiftModifier);
    releaseAt(at(35, 20), Qt::ShiftModifier);
    const Box locked = boxOf(ObjectType::Rectangle);
    EXPECT_NEAR(locked.y1, moved.y1, 1e-3);
    EXPECT_GT(locked.x1, moved.x1 + 10);

    // A press and release on the selection that moves nothing records nothing.
    const size_t steps = program().undoHistory.size();
    const int modified = program().documentModified;
    click(at(30, 18));
    EXPECT_EQ(program().undoHistory.size(), steps);
    EXPECT_EQ(program().documentModified, modified);
}

TEST_F(CanvasGestures, ArrowKeysNudge) {
    drawWithTool(5, at(10, 10), at(20, 20));
    const Box start = boxOf(ObjectType::Rectangle);
    const size_t steps = program().undoHistory.size();
    key(Qt::Key_Right);
    key(Qt::Key_Down, Qt::ShiftModifier);
    const Box b = boxOf(ObjectType::Rectangle);
    const double pixel = 25.4 / 96;  // at 100 %
    EXPECT_NEAR(b.x1 - start.x1, pixel, 0.005);
    EXPECT_NEAR(b.y1 - start.y1, 5 * pixel, 0.005);
    EXPECT_EQ(program().undoHistory.size(), steps + 2);
    const LabelDocument after = doc();
    stepUndoHistory(-1);
    EXPECT_NEAR(boxOf(ObjectType::Rectangle).y1, start.y1, 1e-4);
    stepUndoHistory(1);
    EXPECT_EQ(contentOf(doc()), contentOf(after));
}

TEST_F(CanvasGestures, ResizeByEveryHandle) {
    struct Case {
        int handle;
        double hx, hy;  // where the handle square lies (mm, box 20..40 x 20..30)
        double dx, dy;  // the drag
        double x1, y1, x2, y2;
    };
    // Handle squares lie 0.4 to 3.6 mm outside the box at 100 %.
    const Case cases[] = {
        {1, 18, 18, -5, -5, 15, 15, 40, 30}, {2, 18, 32, -5, 5, 15, 20, 40, 35},
        {3, 42, 18, 5, -5, 20, 15, 45, 30},  {4, 42, 32, 5, 5, 20, 20, 45, 35},
        {5, 30, 18, 3, -4, 20, 16, 40, 30},  {6, 30, 32, 3, 4, 20, 20, 40, 34},
        {7, 18, 25, -4, 3, 16, 20, 40, 30},  {8, 42, 25, 4, 3, 20, 20, 44, 30},
    };
    for (const Case& c : cases) {
        SetUp();
        drawWithTool(5, at(20, 20), at(40, 30));
        RectangleObject& r = doc().rectangles[0];
        r.x1 = program().rectangleDefaults.x1 = 20;
        r.y1 = program().rectangleDefaults.y1 = 20;
        r.x2 = program().rectangleDefaults.x2 = 40;
        r.y2 = program().rectangleDefaults.y2 = 30;
        pushUndoSnapshot();  // as the property panel records its edit
        const LabelDocument before = doc();
        const QPoint grab = at(c.hx, c.hy);
        hover(grab);
        ASSERT_EQ(state().hoverHandle, c.handle);
        const QPoint to = at(c.hx + c.dx, c.hy + c.dy);
        drag(grab, to);
        const Box b = boxOf(ObjectType::Rectangle);
        const double slack = 0.3;  // a pixel
        EXPECT_NEAR(b.x1, c.x1, slack) << c.handle;
        EXPECT_NEAR(b.y1, c.y1, slack) << c.handle;
        EXPECT_NEAR(b.x2, c.x2, slack) << c.handle;
        EXPECT_NEAR(b.y2, c.y2, slack) << c.handle;
        EXPECT_NEAR(doc().rectangles[0].width, std::abs(b.x2 - b.x1), 1e-5);
        expectUndoRedo(before, doc());
        TearDown();
    }
}

// Edges that do not fall on a canvas unit (a barcode's symbol width, values
// typed into a panel) survive a press and release that moves nothing, on the
// body and on a handle: no rounding shift, no barcode snap, no undo step.
TEST_F(CanvasGestures, AClickWithoutAMoveLeavesEveryEdgeAlone) {
    const struct {
        int tool;
        bool typedEdges;
    } cases[] = {{1, false}, {1, true}, {4, true}, {5, true}};
    for (const auto& c : cases) {
        SetUp();
        const int32_t type = ObjectType::LabelPage + 10000 * c.tool;
        drawWithTool(c.tool, at(20, 20), at(40, 30));
        if (c.typedEdges) {
            withObject(doc(), type, 1, [](auto& o, auto& d) {
                d.x1 = o.x1 = 20.013f;
                d.y1 = o.y1 = 20.011f;
                d.x2 = o.x2 = 40.017f;
                d.y2 = o.y2 = 30.019f;
            });
            pushUndoSnapshot();  // as the property panel records its edit
        }
        const Box b = boxOf(type);
        const LabelDocument before = doc();
        const size_t steps = program().undoHistory.size();
        click(at((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2));
        EXPECT_EQ(contentOf(doc()), contentOf(before)) << c.tool << " body";
        const QPoint corner = at(b.x2 + 2, b.y2 + 2);
        hover(corner);
        ASSERT_EQ(state().hoverHandle, 4) << c.tool;
        click(corner);
        EXPECT_EQ(contentOf(doc()), contentOf(before)) << c.tool << " handle";
        EXPECT_EQ(program().undoHistory.size(), steps) << c.tool;
        TearDown();
    }
}

TEST_F(CanvasGestures, LockedObjectsStayPut) {
    drawWithTool(5, at(20, 20), at(40, 30));
    doc().rectangles[0].locked = program().rectangleDefaults.locked = true;
    const Box start = boxOf(ObjectType::Rectangle);
    drag(at(30, 25), at(50, 40));
    key(Qt::Key_Left);
    const Box b = boxOf(ObjectType::Rectangle);
    EXPECT_EQ(b.x1, start.x1);
    EXPECT_EQ(b.y2, start.y2);
}

TEST_F(CanvasGestures, DeleteAndDuplicate) {
    drawWithTool(5, at(10, 10), at(20, 20));
    drawWithTool(4, at(30, 10), at(40, 20));
    drawWithTool(2, at(50, 10), at(60, 20));
    click(at(35, 15));
    const LabelDocument before = doc();
    controller().deleteSelection();
    EXPECT_EQ(countOf(ObjectType::Circle), 0);
    EXPECT_EQ(doc().page.layerCount, 2);
    // The layers close up: every object keeps one of 1 .. layerCount.
    EXPECT_EQ(doc().rectangles[0].layer + doc().lines[0].layer, 3);
    EXPECT_FALSE(program().commands.deleteMenu);
    // The list shown lost the circle's entry and renumbered the others.
    EXPECT_EQ(program().objectList.items.size(), 3u);
    EXPECT_EQ(program().objectList.items, freshObjectListEntries());
    expectUndoRedo(before, doc());
    EXPECT_EQ(program().objectList.items, freshObjectListEntries());

    click(at(15, 15));
    key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(countOf(ObjectType::Rectangle), 2);
    EXPECT_EQ(doc().page.layerCount, 3);

    // The duplicate command copies the last object of the tool's kind on top.
    controller().selectTool(2);
    const size_t steps = program().undoHistory.size();
    controller().duplicateLastObjectOfCurrentType();
    ASSERT_EQ(countOf(ObjectType::Line), 2);
    EXPECT_EQ(doc().lines[1].layer, 4);
    EXPECT_EQ(doc().lines[1].x1, doc().lines[0].x1);
    EXPECT_EQ(program().undoHistory.size(), steps + 1);
    EXPECT_EQ(canvas->cursor().shape(), Qt::BitmapCursor);  // the line tool's own picture
    controller().selectTool(0);                             // no tool number: the tool stays
    EXPECT_EQ(program().currentTool, ObjectType::Line);
    controller().selectPointerTool();
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
    controller().duplicateLastObjectOfCurrentType();  // the pointer: nothing
    EXPECT_EQ(program().undoHistory.size(), steps + 1);
}

TEST_F(CanvasGestures, AliasesRefuseTheValueListSeparators) {
    drawWithTool(5, at(10, 10), at(20, 20));
    ScriptedPrompts prompts;
    PromptsGuard guard(prompts);
    for (const char* bad : {"a|b", "a//b", "f(x)", "x)"}) {
        EXPECT_FALSE(controller().setObjectAlias(bad)) << bad;
    }
    EXPECT_EQ(prompts.messages().size(), 4u);
    EXPECT_EQ(doc().rectangles[0].alias, "");
    EXPECT_TRUE(controller().setObjectAlias("price/2"));
    EXPECT_EQ(doc().rectangles[0].alias, "price/2");
}

TEST_F(CanvasGestures, SelectAllOfAType) {
    drawWithTool(5, at(10, 10), at(20, 20));
    drawWithTool(5, at(30, 10), at(40, 20));
    drawWithTool(4, at(50, 10), at(60, 20));
    controller().selectAllOfType(ObjectType::Rectangle);
    EXPECT_TRUE(isSelected(ObjectType::Rectangle, 1));
    EXPECT_TRUE(isSelected(ObjectType::Rectangle, 2));
    EXPECT_FALSE(isSelected(ObjectType::Circle));
    EXPECT_EQ(program().objectSelected, 1);
    EXPECT_TRUE(program().commands.copyMenu);
    controller().selectAllOfType(ObjectType::Text);  // none of them
    EXPECT_EQ(program().objectSelected, 0);
    EXPECT_FALSE(program().commands.copyMenu);
}

// A damaged label may claim two billion layers; a nudge, a z-order command
// and an align go over its objects only, in layer order.
TEST_F(CanvasGestures, AHugeLayerCountCostsOnlyTheObjects) {
    drawWithTool(5, at(10, 10), at(20, 20));
    drawWithTool(5, at(30, 12), at(40, 20));
    drawWithTool(4, at(50, 10), at(60, 20));
    doc().rectangles[0].layer = doc().rectangles[0].sequenceNumber = 5;
    doc().rectangles[1].layer = doc().rectangles[1].sequenceNumber = 4;
    doc().page.layerCount = std::numeric_limits<int32_t>::max();
    controller().selectAllOfType(ObjectType::Rectangle);
    ASSERT_TRUE(program().multipleSelection);
    const LabelDocument before = doc();
    const size_t steps = program().undoHistory.size();

    key(Qt::Key_Right);
    EXPECT_GT(doc().rectangles[0].x1, before.rectangles[0].x1);
    EXPECT_GT(doc().rectangles[1].x1, before.rectangles[1].x1);
    EXPECT_EQ(doc().circles[0].x1, before.circles[0].x1);
    EXPECT_TRUE(program().rectangleDefaults == doc().rectangles[0]);  // the higher layer moved last

    changeZOrder(ZOrderMode::BringToFront);
    EXPECT_EQ(doc().rectangles[0].layer, 5);  // layers with gaps are left alone
    EXPECT_EQ(doc().circles[0].layer, 3);

    alignSelection(ArrangeOperation::AlignTop);
    EXPECT_EQ(doc().rectangles[0].y1, doc().rectangles[1].y1);
    // The move and the alignment; the z-order that changed nothing is no step.
    EXPECT_EQ(program().undoHistory.size(), steps + 2);
}

TEST_F(CanvasGestures, ContextMenuShowsWhatTheSelectionOffers) {
    struct Case {
        bool several;
        int32_t type;
        const char* shown;  // items 1 to 6 and 11 to 18: S shown, H hidden, - unchanged
    };
    const Case cases[] = {
        {true, ObjectType::Barcode, "HHHHHHHHHHHHHH"},     {false, ObjectType::Barcode, "SSSSHSHHHHHHHH"},
        {false, ObjectType::Line, "SSSHHSHHHHHHHH"},       {false, ObjectType::Paragraph, "SSSHHSSSSSSSSS"},
        {false, ObjectType::Text, "SSSHHSHHHHHHHH"},       {false, ObjectType::Picture, "SSSSSSHHHHHHHH"},
        {false, ObjectType::DataSource, "SSSSHSHHHHHHHH"}, {false, ObjectType::Rfid, "SSSHHSHHHHHHHH"},
        {false, ObjectType::LabelPage, "--------------"},
    };
    for (const Case& c : cases) {
        const ContextMenuState menu = contextMenuItems(c.several, c.type);
        std::string shown;
        for (int n : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 18})
            shown += !menu.shown[n] ? '-' : *menu.shown[n] ? 'S' : 'H';
        EXPECT_EQ(shown, c.shown) << c.type;
        for (int n : {7, 8, 9, 10, 19, 20, 25}) EXPECT_FALSE(menu.shown[n].has_value());
    }
    // The right button on an object selects it and asks for the menu.
    drawWithTool(5, at(10, 10), at(20, 20));
    click(at(80, 45));
    int asked = 0;
    controller().hooks().showContextMenu = [&](const ContextMenuState&, CanvasPointer) { ++asked; };
    mouse(canvas, QEvent::MouseButtonPress, at(15, 15), Qt::RightButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(isSelected(ObjectType::Rectangle));
    mouse(canvas, QEvent::MouseButtonPress, at(80, 45), Qt::RightButton);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(isSelected(ObjectType::Rectangle));
}

}  // namespace
}  // namespace pelvanto
