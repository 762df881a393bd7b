/*
 * Exercises the text and paragraph drawing routines against a RecordingSurface, whose recorded
 * calls (writeText, drawText, drawRectangle, drawPictureTransparent, releasePicture) are compared
 * with the expected text, coordinates and surface state. The fixture fixes each byte at 10 units
 * wide and each text at 20 high on a 254-dpi board, which is 10 pixels per millimetre, so every
 * expected position can be worked out by hand. The helpers textAt and paragraphAt build plain
 * objects with no background colour and a dataField of -1, and texts flattens recorded calls into
 * their strings. Tests that need other resolutions, a second thread or real pixels build their own
 * RecordingSurface or PainterSurface.
 */
#include <QImage>
#include <thread>

#include "core/records.h"
#include "render/paragraph_objects.h"
#include "render/text_objects.h"
#include "render_fixture.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

// 10 pixels per millimetre, every GBK byte 10 units wide and every text 20 high.
class TextTest : public RenderTest {
  protected:
    // The base SetUp runs first, then the metrics and showdbfield are set; showdbfield 1 makes a
    // data-source text show its reserved text, and the content-type test overrides it per case.
    void SetUp() override {
        RenderTest::SetUp();
        board.setFixedTextMetrics(10, 20);
        program().systemSettings.showdbfield = 1;
    }
    // 800 × 600 pixels at 254 dpi: 254 / 25.4 gives the 10 pixels per millimetre that the expected
    // coordinates are built on.
    RecordingSurface board{800, 600, 254.0};
};

// Corners are in millimetres and kept as given, so a test can place x2 left of x1; the font is
// fixed at 9-point Arial.
TextObject textAt(float x1, float y1, float x2, float y2, const std::string& content) {
    TextObject t;
    t.x1 = x1;
    t.y1 = y1;
    t.x2 = x2;
    t.y2 = y2;
    t.content = content;
    t.fontName = "Arial";
    t.fontSize = 9;
    t.backgroundColour = kNoColour;
    t.dataField = -1;
    return t;
}

// Only the horizontal extent varies; every paragraph spans 1 to 5 mm vertically, so its first line
// starts 10 pixels down on the 254-dpi board.
ParagraphObject paragraphAt(float x1, float x2, const std::string& content) {
    ParagraphObject p;
    p.x1 = x1;
    p.y1 = 1;
    p.x2 = x2;
    p.y2 = 5;
    p.content = content;
    p.fontName = "Arial";
    p.fontSize = 9;
    p.backgroundColour = kNoColour;
    p.dataField = -1;
    return p;
}

// Keeps call order, so a list of lines can be compared whole.
std::vector<std::string> texts(const std::vector<SurfaceCall>& calls) {
    std::vector<std::string> out;
    for (const SurfaceCall& c : calls) out.push_back(c.text);
    return out;
}

TEST_F(TextTest, WrapLeavesRoomForADigitZeroAndNeverSplitsACharacter) {
    std::vector<std::string> lines;
    // At 10 units a byte and a maximum of 40, three digits take 30 and still leave the 10 a digit
    // zero needs, while a fourth would need 50, so each line holds three digits; the returned
    // string joins the lines with CRLF.
    EXPECT_EQ(wrapTextLines(board, 40, "1234567", lines), "123\r\n456\r\n7");
    EXPECT_EQ(lines, (std::vector<std::string>{"123", "456", "7"}));
    lines.clear();
    // Each GBK character is two bytes, 20 units: two make 40, and the room for a zero brings them
    // to 50, which fits; a third would need 70.
    EXPECT_EQ(wrapTextLines(board, 50, "中文字符号", lines), "中文\r\n字符\r\n号");
    lines.clear();
    // A character wider than the maximum forms a piece of its own.
    EXPECT_EQ(wrapTextLines(board, 15, "中a", lines), "中\r\na\r\n");
    // Full-width letters are folded to half width first.
    lines.clear();
    // A maximum of 1000 keeps both letters on one line, so only the folding is checked.
    wrapTextLines(board, 1000, "ＡＢ", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"AB"}));
}

TEST_F(TextTest, ParagraphLinesWrapOnlyWhenWiderThanTheBox) {
    // Box 0 .. 30 mm: ten digits of 9 points fit, forty do not.
    const std::string forty = "0123456789012345678901234567890123456789";
    // The 30 mm box is 300 pixels: the ten digits take 100 and stay whole, and the forty take 400
    // and wrap.
    drawParagraphObject(board, paragraphAt(0, 30, "0123456789\r\n" + forty), 0, 0, 1.0f, 0, 0);
    const auto written = board.calls("writeText");
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(written[0].text, "0123456789");
    std::string rest;
    for (size_t i = 1; i < written.size(); ++i) rest += written[i].text;
    EXPECT_EQ(rest, forty);
    // Lines are written 20 pixels apart, the fixed text height, from y1 = 1 mm, that is 10 pixels:
    // 10, 30, 50.
    EXPECT_EQ(written[0].args, (std::vector<long long>{0, 10}));
    EXPECT_EQ(written[1].args, (std::vector<long long>{0, 30}));
    EXPECT_EQ(written[2].args, (std::vector<long long>{0, 50}));
    // Text is written in pixels, yet the board is back in DrawingUnit after the call.
    EXPECT_EQ(written[0].state.unit, SurfaceUnit::Pixels);
    EXPECT_EQ(board.state().unit, SurfaceUnit::DrawingUnit);
    EXPECT_TRUE(board.calls("drawRectangle").empty());  // static: no frame
}

// The canvas at any zoom, a board at any resolution and the printed page
// break a paragraph's lines alike (glyph widths at whole sizes do not scale
// with the zoom, which once moved a break from "M|ade" to "Mad|e").
TEST_F(TextTest, ParagraphLinesBreakAsPrintedAtEveryZoomAndResolution) {
    // The box is 14 mm wide, so the sentence needs at least three lines at every view.
    ParagraphObject p = paragraphAt(0, 14, "Made in Pelvanto: labels, barcodes and 0123456789 sheets");
    std::vector<std::string> printed;
    const struct {
        float zoom;
        double dpi;
    } views[] = {{1.0f, 600}, {1.0f, 96}, {1.5f, 96}, {0.75f, 96}, {1.1f, 96}, {1.25f, 300}, {2.0f, 96}};
    for (const auto& v : views) {
        SCOPED_TRACE(testing::Message() << "zoom " << v.zoom << " at " << v.dpi << " dpi");
        // The recording surface's own glyph widths follow the font's whole
        // pixel height, as a screen's do.
        RecordingSurface s(800, 600, v.dpi);
        drawParagraphObject(s, p, 0, 0, v.zoom, 0, 0);
        const std::vector<std::string> lines = texts(s.calls("writeText"));
        if (printed.empty()) {
            printed = lines;
            ASSERT_GE(printed.size(), 3u);
        }
        EXPECT_EQ(lines, printed);
    }
}

// The lines of a paragraph are kept per thread for its text, font and box
// width: a paragraph differing from one drawn before in any of these breaks
// as it does on a thread that drew nothing before.
TEST_F(TextTest, KeptParagraphLinesFollowTextFontAndWidth) {
    const ParagraphObject base =
        paragraphAt(0, 14, "Made in Pelvanto: labels, barcodes and 0123456789 sheets");
    // Each of the eight copies differs from base in one of the properties named above.
    std::vector<ParagraphObject> variants(8, base);
    variants[0].x2 = 11;
    variants[1].x1 = 3;  // the same width placed elsewhere
    variants[1].x2 = 17;
    variants[2].fontSize = 11;
    variants[3].bold = true;
    variants[4].italic = true;
    variants[5].fontName = "Courier New";
    variants[6].content = "Made in Pelvanto: labels, barcodes and 0123456789 sheets!";
    variants[7].underline = true;
    // Each draw uses a fresh 96-dpi surface, so only the kept lines can carry over from one draw
    // to the next.
    const auto lines = [](const ParagraphObject& p) {
        RecordingSurface s(800, 600, 96.0);
        drawParagraphObject(s, p, 0, 0, 1.0f, 0, 0);
        return texts(s.calls("writeText"));
    };
    const std::vector<std::string> baseLines = lines(base);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        std::vector<std::string> fresh;
        // A new thread has drawn nothing before, so its lines are those of a first drawing of the
        // variant.
        std::thread([&] { fresh = lines(variants[i]); }).join();
        // Drawing base again on this thread keeps its lines, so the next check shows that the
        // variant does not reuse them, and the last check shows that the variant's lines do not
        // replace base's.
        lines(base);
        EXPECT_EQ(lines(variants[i]), fresh) << i;
        EXPECT_EQ(lines(base), baseLines) << i;
    }
}

TEST_F(TextTest, ParagraphAlignmentAgainstEitherEnd) {
    ParagraphObject p = paragraphAt(10, 0, "ab");  // drawn right to left
    p.alignment = ParagraphAlignment::Centre;
    drawParagraphObject(board, p, 0, 0, 1.0f, 0, 0);
    // The box runs 100 pixels between x2 = 0 and x1 = 10 mm, and "ab" is 20 wide, so when centred
    // it starts at (100 - 20) / 2 = 40.
    EXPECT_EQ(board.calls("writeText").back().args[0], 40);
    p.alignment = ParagraphAlignment::Right;
    drawParagraphObject(board, p, 0, 0, 1.0f, 0, 0);
    // Right alignment ends the text at x2, so it starts at 0 - 20 = -20.
    EXPECT_EQ(board.calls("writeText").back().args[0], -20);
    // With alignment 3 and formula content, no text is written and only the frame is drawn.
    p.alignment = 3;
    p.contentType = ParagraphContentType::Formula;
    // A fresh surface, so the counts below hold only this draw.
    RecordingSurface s(800, 600, 254.0);
    drawParagraphObject(s, p, 0, 0, 1.0f, 0, 0);
    EXPECT_TRUE(s.calls("writeText").empty());
    EXPECT_EQ(s.calls("drawRectangle").size(), 1u);
}

TEST_F(TextTest, ParagraphPlaceholderAndFrameByContentType) {
    struct Case {
        int contentType;
        int dataSource;
        int field;
        const char* shown;
        bool framed;
    };
    const Case cases[] = {
        {ParagraphContentType::Static, 0, -1, "content", false},
        {ParagraphContentType::DataSource, 1, 0, "FIELD", true},
        {ParagraphContentType::DataSource, 0, 0, "content", false},
        {ParagraphContentType::TypedInput, 0, -1, "prompt", true},
        {ParagraphContentType::Formula, 0, -1, "content", true},
    };
    for (const Case& c : cases) {
        RecordingSurface s(800, 600, 254.0);
        // One unit a byte keeps every case's text on a single line in the 50 mm box, so each case
        // records one writeText.
        s.setFixedTextMetrics(1, 20);
        ParagraphObject p = paragraphAt(0, 50, "content");
        // Data-source content shows the reserved text only with a nonzero data source number; with
        // 0 it is drawn as static text, unframed.
        p.contentType = c.contentType;
        p.dataSourceNumber = c.dataSource;
        p.dataField = c.field;
        p.reservedText = "FIELD";
        p.promptText = "prompt";
        drawParagraphObject(s, p, 0, 0, 1.0f, 0, 0);
        EXPECT_EQ(texts(s.calls("writeText")), std::vector<std::string>{c.shown}) << c.contentType;
        EXPECT_EQ(s.calls("drawRectangle").size(), c.framed ? 1u : 0u) << c.contentType;
        if (c.framed) {
            // Frames are drawn with a dotted pen.
            EXPECT_EQ(s.calls("drawRectangle")[0].state.penStyle, kPenDot);
        }
    }
}

TEST_F(TextTest, TextPlaceholderAndFrameByContentType) {
    struct Case {
        int contentType;
        int dataSource;
        int showdbfield;
        const char* shown;  // nullptr: not checked
        bool framed;
    };
    // Date and Time leave shown unchecked and are only required to be non-empty; a data-source
    // text shows its reserved text only when showdbfield is 1, yet it keeps its frame either way.
    const Case cases[] = {
        {TextContentType::Static, 0, 1, "body", false},    {TextContentType::Serial, 0, 1, "<AAAAAA>", true},
        {TextContentType::Date, 0, 1, nullptr, true},      {TextContentType::DataSource, 2, 1, "FIELD", true},
        {TextContentType::DataSource, 2, 0, "body", true}, {TextContentType::DataSource, 0, 1, "body", false},
        {TextContentType::Time, 0, 1, nullptr, true},      {TextContentType::TypedInput, 0, 1, "[ask]", true},
        {TextContentType::Formula, 0, 1, "body", true},
    };
    for (const Case& c : cases) {
        RecordingSurface s(800, 600, 254.0);
        s.setFixedTextMetrics(10, 20);
        // showdbfield is a program-wide setting, set per case; each test starts again from the
        // fixture's 1.
        program().systemSettings.showdbfield = c.showdbfield;
        TextObject t = textAt(1, 1, 5, 2, "body");
        t.contentType = c.contentType;
        // Letters style with "<" and ">" around it gives "<AAAAAA>" in the serial case; the other
        // fields feed the cases that use them.
        t.serialStyle = SerialStyle::Letters;
        t.serialPrefix = "<";
        t.serialSuffix = ">";
        t.dataSourceNumber = c.dataSource;
        // dataField is 0 in every case, so the data source number alone decides the data-source
        // cases.
        t.dataField = 0;
        t.reservedText = "FIELD";
        t.inputPrefix = "[";
        t.promptText = "ask";
        t.inputSuffix = "]";
        drawTextObject(s, t, 0, 0, 1.0f, 0, 0);
        std::string shown;
        // Text can be written one character per call, as the direct-text test shows, so the calls
        // are joined before comparing.
        for (const SurfaceCall& w : s.calls("writeText")) shown += w.text;
        if (c.shown != nullptr) {
            EXPECT_EQ(shown, c.shown) << c.contentType;
        }
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(s.calls("drawRectangle").size(), c.framed ? 1u : 0u) << c.contentType;
    }
    // For the decimal style the design text is prefix, start value and suffix joined.
    EXPECT_EQ(serialDesignText(SerialStyle::Decimal, "0001", "No.", "#"), "No.0001#");
}

TEST_F(TextTest, DirectTextStartsAtTheFirstCornerInPixels) {
    TextObject t = textAt(5, 2, 1, 9, "ab");  // x2 left of x1: still starts at x1
    t.fontSize = 9;
    // At zoom 1.5, x1 = 5 mm is 50 pixels and is drawn at 75, and y1 = 2 mm is 20 and is drawn at
    // 30.
    drawTextObject(board, t, 0, 0, 1.5f, 0, 0);
    const auto written = board.calls("writeText");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].args, (std::vector<long long>{75, 30}));
    // The second character follows 10 pixels on, the fixed byte width, which the zoom does not
    // scale.
    EXPECT_EQ(written[1].args, (std::vector<long long>{85, 30}));
    // 9 points times 1.5 is 13.5, recorded as 13.
    EXPECT_EQ(written[0].state.font.sizePoints, 13);
    EXPECT_EQ(written[0].state.unit, SurfaceUnit::Pixels);
}

TEST_F(TextTest, TextBlockQuarterTurns) {
    // Pixels, so the arguments below are the raw positions passed in.
    board.setUnit(SurfaceUnit::Pixels);
    // At 90 degrees each character is drawn on its own: "A" at x 100 + 20 and y 200, then "中" 10
    // lower, the width of the one-byte "A".
    drawTextBlock(board, "A中", 90, 100, 200);
    auto drawn = board.calls("drawText");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].args, (std::vector<long long>{120, 200}));
    EXPECT_EQ(drawn[0].text, "A");
    EXPECT_EQ(drawn[1].args, (std::vector<long long>{120, 210}));
    EXPECT_EQ(drawn[1].text, "中");
    // The second character's escapement records -4500 for this turn.
    EXPECT_EQ(drawn[1].state.font.escapement, -4500);

    board.clearCalls();
    // At 180 degrees the characters come in reverse order, both at y 200 + 20: "中" at x 120, then
    // "A" 10 further on at 130.
    drawTextBlock(board, "A中", 180, 100, 200);
    drawn = board.calls("drawText");
    EXPECT_EQ(drawn[0].text, "中");
    EXPECT_EQ(drawn[0].args, (std::vector<long long>{120, 220}));
    EXPECT_EQ(drawn[1].args, (std::vector<long long>{130, 220}));

    board.clearCalls();
    // At 270 degrees the characters run down from (100, 220), 10 apart.
    drawTextBlock(board, "A中", 270, 100, 200);
    drawn = board.calls("drawText");
    EXPECT_EQ(drawn[0].args, (std::vector<long long>{100, 220}));
    EXPECT_EQ(drawn[1].args, (std::vector<long long>{100, 230}));
    EXPECT_EQ(drawn[1].state.font.escapement, -2700);

    board.clearCalls();
    // Escapement is reset first, so the 0 recorded below is what the 45-degree draw leaves.
    board.setFontEscapement(0);
    // An angle that is no quarter turn draws the whole string in one call.
    drawTextBlock(board, "A中", 45, 100, 200);
    drawn = board.calls("drawText");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "A中");
    EXPECT_EQ(drawn[0].state.font.escapement, 0);
    EXPECT_EQ(textRotationEscapement(45), 45);
}

TEST_F(TextTest, StretchedTextFillsTheBoxFromTheFirstCorner) {
    TextObject t = textAt(5, 2, 1, 4, "Hi");
    t.variantGlyphs = true;
    // The two extra arguments pass label colour 0 and the program's system settings.
    drawTextObject(board, t, 0, 0, 1.0f, 0, 0, 0, program().systemSettings);  // a black label
    const SurfaceCall draw = board.calls("drawPictureTransparent").at(0);
    EXPECT_NE(draw.args[0], 0);
    // After the picture handle come the first corner (5, 2) mm as 500, 200 and the box's size, (5
    // - 1) × (4 - 2) mm as 400 × 200, at 100 units a millimetre.
    EXPECT_EQ((std::vector<long long>(draw.args.begin() + 1, draw.args.end())),
              (std::vector<long long>{500, 200, 400, 200, 0}));  // black named explicitly
    // The picture made for the stretched text is released once after drawing.
    EXPECT_EQ(board.calls("releasePicture").size(), 1u);
}

TEST_F(TextTest, StretchedWhiteTextOnAWhiteLabelShowsNothing) {
    // A real painter surface, so the result is compared pixel for pixel.
    PainterSurface canvas(200, 100);
    canvas.setBackgroundColour(kWhite);
    canvas.clear();
    // copy() makes a separate image, so later drawing on the canvas cannot change the snapshot.
    const QImage before = canvas.image().copy();
    TextObject t = textAt(0, 0, 20, 10, "Hidden");
    t.variantGlyphs = true;
    t.textColour = kWhite;
    // White text on a label whose colour is white leaves every pixel as it was.
    drawTextObject(canvas, t, 0, 0, 1.0f, 0, 0, kWhite, program().systemSettings);
    EXPECT_EQ(canvas.image(), before);

    t.textColour = 0;  // a black text does show
    drawTextObject(canvas, t, 0, 0, 1.0f, 0, 0, kWhite, program().systemSettings);
    EXPECT_NE(canvas.image(), before);
}

}  // namespace
}  // namespace pelvanto
