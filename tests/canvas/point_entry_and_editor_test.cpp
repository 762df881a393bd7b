// What the canvas shows while an object is being made: a finished curve's
// box holds every point it was given, the last one included, and a new
// paragraph's in-place editor shows its text in the font the paragraph is
// then drawn in, broken into the lines the paragraph is then drawn in.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdlib>

#include "canvas_test_support.h"
#include "render/curve_path.h"
#include "render/paragraph_objects.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

class PointEntryAndEditor : public test::CanvasFixture {};

struct Box {
    float x1, y1, x2, y2;
};

TEST_F(PointEntryAndEditor, AFinishedCurvesBoxReachesItsLastPoint) {
    // The right press adds the point of the last pointer move. The smoothed
    // line runs from the first point to the last and stays inside the
    // points' box, so its box holds both ends and no more than the points.
    const struct {
        std::vector<std::pair<float, float>> clicked;
        std::pair<float, float> last;
    } cases[] = {
        {{{10, 10}, {20, 30}}, {60, 45}},
        {{{30, 40}, {40, 20}, {50, 35}}, {12, 8}},
    };
    constexpr float kSlack = 0.02f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last.first);
        doc().curves.clear();
        controller().selectTool(3);
        for (const auto& [x, y] : c.clicked) {
            hover(at(x, y));
            click(at(x, y));
        }
        hover(at(c.last.first, c.last.second));
        mouse(canvas, QEvent::MouseButtonPress, at(c.last.first, c.last.second), Qt::RightButton);
        ASSERT_EQ(doc().curves.size(), 1u);
        const CurveObject& curve = doc().curves[0];
        ASSERT_EQ(curve.points.size(), 2 * (c.clicked.size() + 1));
        const Box box{std::min(curve.x1, curve.x2), std::min(curve.y1, curve.y2),
                      std::max(curve.x1, curve.x2), std::max(curve.y1, curve.y2)};
        const PointList& p = curve.points;
        const size_t n = p.size();
        EXPECT_NEAR(p[n - 2], c.last.first, 1.0);  // whole millimetres, cut
        EXPECT_NEAR(p[n - 1], c.last.second, 1.0);
        Box points{p[0], p[1], p[0], p[1]};
        for (size_t i = 2; i < n; i += 2)
            points = {std::min(points.x1, p[i]), std::min(points.y1, p[i + 1]), std::max(points.x2, p[i]),
                      std::max(points.y2, p[i + 1])};
        for (const size_t i : {size_t{0}, n - 2}) {
            EXPECT_GE(p[i], box.x1 - kSlack);
            EXPECT_LE(p[i], box.x2 + kSlack);
            EXPECT_GE(p[i + 1], box.y1 - kSlack);
            EXPECT_LE(p[i + 1], box.y2 + kSlack);
        }
        EXPECT_GE(box.x1, points.x1 - kSlack);
        EXPECT_GE(box.y1, points.y1 - kSlack);
        EXPECT_LE(box.x2, points.x2 + kSlack);
        EXPECT_LE(box.y2, points.y2 + kSlack);
        EXPECT_EQ(program().curveDefaults.x2, curve.x2);
    }
}

TEST_F(PointEntryAndEditor, ANewParagraphsEditorShowsTheFontItIsDrawnIn) {
    auto* editor = canvas->findChild<QPlainTextEdit*>(QStringLiteral("段落内容写字板"));
    ASSERT_NE(editor, nullptr);
    // Before the first paragraph, and after one in another font was
    // selected: a new paragraph starts from the built-in font either way.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        drawWithTool(9, at(10, 10 + round * 25), at(50, 30 + round * 25));
        ASSERT_TRUE(editor->isVisible());
        const QFont shown = editor->font();
        editor->insertPlainText(QStringLiteral("abc"));
        click(at(80, 50));
        ASSERT_EQ(doc().paragraphs.size(), static_cast<size_t>(round + 1));
        const ParagraphObject& made = doc().paragraphs.back();
        EXPECT_EQ(shown.family().toStdString(), made.fontName);
        EXPECT_DOUBLE_EQ(shown.pointSizeF(), std::trunc(made.fontSize * controller().zoomFactor()));
        EXPECT_EQ(shown.bold(), made.bold);
        program().paragraphDefaults = made;
        program().paragraphDefaults.fontSize = 24;
        program().paragraphDefaults.bold = true;
    }
}

// The lines the drawing breaks a paragraph's text into: where the printed
// label breaks them, measured at the paragraph's own size on a 600 dpi board.
std::vector<std::string> drawnLines(const ParagraphObject& p) {
    PainterSurface board(1, 1, 600, 600);
    board.setUnit(SurfaceUnit::DrawingUnit);
    const int width = std::abs(board.toPixelsX(static_cast<int>(p.x2 * 100)) -
                               board.toPixelsX(static_cast<int>(p.x1 * 100)));
    board.setUnit(SurfaceUnit::Pixels);
    board.setFontBold(p.bold);
    board.setFontItalic(p.italic);
    board.setFontSize(p.fontSize);
    board.setFontFace(p.fontName);
    std::vector<std::string> lines;
    wrapTextLines(board, width, p.content, lines);
    return lines;
}

TEST_F(PointEntryAndEditor, TheEditorBreaksTheLinesWhereTheDrawingBreaksThem) {
    auto* editor = canvas->findChild<QPlainTextEdit*>(QStringLiteral("段落内容写字板"));
    ASSERT_NE(editor, nullptr);
    // A short word, then one longer than the box: broken at words, the first
    // line would hold the short word alone.
    const QString text = QStringLiteral("ab ") + QString(60, QLatin1Char('c'));
    drawWithTool(9, at(10, 10), at(40, 40));
    ASSERT_TRUE(editor->isVisible());
    editor->insertPlainText(text);
    QApplication::processEvents();
    QTextLayout* layout = editor->document()->firstBlock().layout();
    ASSERT_NE(layout, nullptr);
    ASSERT_GE(layout->lineCount(), 2);
    const int shownFirst = layout->lineAt(0).textLength();
    const int shownLines = layout->lineCount();
    click(at(80, 50));
    ASSERT_EQ(doc().paragraphs.size(), 1u);
    const std::vector<std::string> drawn = drawnLines(doc().paragraphs[0]);
    ASSERT_GE(drawn.size(), 2u);
    // Screen and page fonts measure a little apart: a character either way.
    EXPECT_NEAR(shownFirst, static_cast<int>(drawn[0].size()), 1);
    EXPECT_EQ(shownLines, static_cast<int>(drawn.size()));
}

}  // namespace
}  // namespace pelvanto
