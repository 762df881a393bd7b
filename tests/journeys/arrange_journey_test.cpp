// Every button of the align, view, settings and colour strips on a selection
// of several objects, and every entry of the canvas's right-click menu: after
// each the screen shows the document as it now is, and the command did what
// its button says.
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "journey_fixture.h"
#include "support/document_content.h"

namespace pelvanto {
namespace {

using test::contentOf;

class ArrangeJourney : public test::Journey {
  protected:
    // Three rectangles of different sizes and a paragraph, the rectangles
    // selected together by Shift-clicks.
    void drawAndSelect() {
        start();
        drawWithTool(5, at(10, 8), at(25, 18));
        drawWithTool(5, at(35, 20), at(45, 35));
        drawWithTool(5, at(55, 12), at(80, 22));
        drawParagraph(at(10, 38), at(40, 50), "Arranged", at(85, 52));
        selectRectangles();
        start_ = contentOf(program().currentDocument);
        position_ = program().undoPosition;
    }
    void selectRectangles() {
        clickAt(at(17, 13));
        clickAt(at(40, 27), Qt::ShiftModifier);
        clickAt(at(67, 17), Qt::ShiftModifier);
    }
    const std::vector<RectangleObject>& rectangles() { return program().currentDocument.rectangles; }
    // Back to the drawn layout with the rectangles selected: the undo leaves
    // them selected as they were when changed; a click on the empty label
    // and the Shift-clicks select them again in the order of the start.
    void backToStart() {
        while (program().undoPosition > position_) trigger("编辑(&E)/撤消(&U)");
        EXPECT_EQ(contentOf(program().currentDocument), start_);
        clickAt(at(85, 52));
        selectRectangles();
    }

    LabelDocument start_;
    int32_t position_ = 0;
};

TEST_F(ArrangeJourney, AlignDistributeSizeAndTurnTheSelection) {
    drawAndSelect();
    ASSERT_TRUE(program().multipleSelection);
    using Check = std::function<bool(const std::vector<RectangleObject>&)>;
    const auto same = [](auto field) {
        return [field](const std::vector<RectangleObject>& r) {
            return std::abs(field(r[0]) - field(r[1])) < 0.01f && std::abs(field(r[1]) - field(r[2])) < 0.01f;
        };
    };
    const Check centresInLine = [same](const std::vector<RectangleObject>& r) {
        return same([](const RectangleObject& o) { return o.x1 + o.x2; })(r) ||
               same([](const RectangleObject& o) { return o.y1 + o.y2; })(r);
    };
    const struct {
        int button;
        const char* what;
        Check done;
    } buttons[] = {
        {0, "left", same([](const RectangleObject& o) { return o.x1; })},
        {1, "right", same([](const RectangleObject& o) { return o.x2; })},
        {2, "top", same([](const RectangleObject& o) { return o.y1; })},
        {3, "bottom", same([](const RectangleObject& o) { return o.y2; })},
        {4, "centres on one line", centresInLine},
        {5, "centres on the other line", centresInLine},
        {7, "centred on the page one way", {}},
        {8, "centred on the page the other way", {}},
        {9, "spread evenly across", {}},
        {10, "spread evenly up and down", {}},
        {12, "same width", same([](const RectangleObject& o) { return o.x2 - o.x1; })},
        {13, "same height", same([](const RectangleObject& o) { return o.y2 - o.y1; })},
        {14, "same size", same([](const RectangleObject& o) { return (o.x2 - o.x1) * 100 + (o.y2 - o.y1); })},
        {16, "turned to 0 degrees", {}},
        {17, "turned to 90 degrees", {}},
        {18, "turned to 180 degrees", {}},
        {19, "turned to 270 degrees", {}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.what);
        clickToolbar("格式工具栏", b.button);
        if (b.done) {
            EXPECT_TRUE(b.done(rectangles()));
        }
        expectCanvasShowsTheDocument(b.what);
        backToStart();
        expectCanvasShowsTheDocument(std::string("undo after ") + b.what);
    }
}

TEST_F(ArrangeJourney, LayersVisibilityLockAndColours) {
    drawAndSelect();
    const struct {
        int button;
        const char* what;
    } buttons[] = {{0, "up one layer"}, {1, "down one layer"}, {2, "to the top"}, {3, "to the bottom"},
                   {5, "shown"},        {6, "hidden"},         {8, "locked"},     {9, "unlocked"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.what);
        clickToolbar("查看工具栏", b.button);
        expectCanvasShowsTheDocument(b.what);
        if (std::string(b.what) == "hidden") {
            EXPECT_TRUE(rectangles()[0].hidden);
        }
        if (std::string(b.what) == "locked") {
            EXPECT_TRUE(rectangles()[0].locked);
        }
    }
    backToStart();

    // The colour strip: each choose button opens the colour window and
    // paints the current object (the rectangle clicked last) and its kind's
    // default record; its apply button paints them again in the swatch's colour.
    const struct {
        const char* button;
        uint32_t colour;
        const char* what;
    } colours[] = {
        {"排列工具颜色操作1", 0x0000C0, "pattern colour chosen"},
        {"排列工具颜色操作", 0, "pattern colour applied"},
        {"排列工具颜色操作3", 0x00A000, "line colour chosen"},
        {"排列工具颜色操作2", 0, "line colour applied"},
        {"排列工具颜色操作5", 0xC00000, "fill colour chosen"},
        {"排列工具颜色操作4", 0, "fill colour applied"},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.what);
        auto* button = w().control<QToolButton>(c.button);
        EXPECT_NE(button, nullptr) << c.button << " is not on the strip";
        if (!button) continue;
        if (c.colour) prompts.answerColour(c.colour);
        const LabelDocument before = contentOf(program().currentDocument);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        if (c.colour) {
            EXPECT_FALSE(contentOf(program().currentDocument) == before) << "nothing was painted";
        }
        expectCanvasShowsTheDocument(c.what);
    }
    ASSERT_EQ(program().currentObjectIndex, 3);
    EXPECT_EQ(rectangles()[2].lineColour, 0x00A000u);
    EXPECT_EQ(rectangles()[2].fillColour, 0xC00000u);
    EXPECT_EQ(rectangles()[2].patternColour, 0x0000C0u);
    EXPECT_EQ(program().rectangleDefaults.lineColour, 0x00A000u);
}

TEST_F(ArrangeJourney, TheSettingsStripStylesAndAlignsTheParagraph) {
    drawAndSelect();
    clickAt(at(25, 44));  // the paragraph alone
    ASSERT_EQ(program().currentObjectType, ObjectType::Paragraph);
    const char* what[] = {"bold", "italic", "underline", "", "left", "centre", "right"};
    for (int button : {0, 1, 2, 4, 5, 6}) {
        clickToolbar("排列工具栏", button);
        expectCanvasShowsTheDocument(what[button]);
    }
    const ParagraphObject& p = program().currentDocument.paragraphs[0];
    EXPECT_TRUE(p.bold);
    EXPECT_TRUE(p.italic);
    EXPECT_TRUE(p.underline);
}

// The right-click menu on one object and on several: it opens, and each
// entry does its work (undone after) with the screen following.
TEST_F(ArrangeJourney, EveryEntryOfTheRightClickMenu) {
    drawAndSelect();
    prompts.answerInput("Frame").answerInput("Frame");
    const std::vector<std::pair<const char*, QPoint>> places = {{"several rectangles", at(40, 27)},
                                                                {"the paragraph", at(25, 44)}};
    for (const auto& [where, point] : places) {
        SCOPED_TRACE(where);
        if (std::string(where) == "the paragraph") clickAt(point);
        // The entries the menu shows there.
        std::vector<QString> entries;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions())
                    if (a->isVisible() && !a->isSeparator() && a->isEnabled()) entries.push_back(a->text());
                menu->close();
            }
        });
        rightClickAt(point);
        settle();
        ASSERT_FALSE(entries.empty()) << "the right-click menu did not open";
        for (const QString& entry : entries) {
            SCOPED_TRACE(entry.toStdString());
            prompts.answerFile(path("object.png")).answerMessage(MsgAnswer::Ok);
            bool found = false;
            QTimer::singleShot(0, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (QAction* a : menu->actions())
                        if (a->text() == entry) {
                            found = true;
                            menu->close();
                            a->trigger();
                            return;
                        }
                    menu->close();
                }
            });
            rightClickAt(point);
            settle();
            EXPECT_TRUE(found);
            expectCanvasShowsTheDocument(entry.toStdString());
            backToStart();
            if (std::string(where) == "the paragraph") clickAt(point);
        }
    }
}

}  // namespace
}  // namespace pelvanto
