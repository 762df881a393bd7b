// The label page window: the shape preview's box, and the window opened
// from the main window's object-properties command on the label itself,
// writing the label page live and leaving one undo step when it closes.
#include "setup/label_page_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/object_types.h"
#include "core/undo_history.h"
#include "mainwindow/main_window_fixture.h"
#include "properties/colour_picker_access.h"
#include "properties/windows/window_input.h"
#include "setup/label_page_rules.h"
#include "surface/recording_surface.h"
#include "windows/combo_box.h"
#include "windows/control_colours.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// The preview board is 162 × 122 pixels: 4286 × 3228 hundredths of a millimetre.
TEST(LabelPageRules, ShapeBoxShrinksInStepsUntilItFitsAndIsCentred) {
    // Sizes are strings, as typed in the window; box is empty where no box can be made.
    struct Case {
        const char *width, *height;
        std::optional<ShapePreviewBox> box;
    } cases[] = {
        {"20", "10", ShapePreviewBox{1143, 1114, 3143, 2114}},  // smaller: real size
        {"90", "55", ShapePreviewBox{58, 339, 4227, 2888}},     // 15 steps of 5 %
        {"30", "100", ShapePreviewBox{1681, 77, 2604, 3150}},   // the height decides
        {"42.86", "32.28", ShapePreviewBox{0, 0, 4286, 3228}},  // exactly the board
        {"3e36", "1", ShapePreviewBox{84, 1614, 4201, 1614}},   // huge, yet finite
        {"abc", "", ShapePreviewBox{2143, 1614, 2143, 1614}},
        {"1e39", "10", std::nullopt},  // no 32-bit float holds it: it would never fit
    };
    // The board is 4286 × 3228 hundredths of a millimetre; 20 × 10 mm is 2000 × 1000 and fits, so
    // it is centred at left (4286 - 2000) / 2 = 1143 and top (3228 - 1000) / 2 = 1114. For 90 × 55
    // mm, 0.95 to the fifteenth power is about 0.463, giving about 4169 × 2549, which fits. Text
    // that reads as no number gives an empty box at the board's centre, 2143, 1614.
    for (const Case& c : cases) EXPECT_EQ(shapePreviewBox(4286, 3228, c.width, c.height), c.box) << c.width;
    // A board of zero width gives no box at all.
    EXPECT_EQ(shapePreviewBox(0, 3228, "10", "10"), std::nullopt);
}

TEST(LabelPageRules, PreviewDrawsTheShape) {
    struct Case {
        int shape;
        const char* op;
        std::vector<long long> args;
    } cases[] = {{0, "drawRectangle", {1143, 1114, 3143, 2114}},
                 {1, "drawEllipse", {1143, 1114, 3143, 2114}},
                 {2, "drawPolygon", {1143, 1614, 2143, 2114, 3143, 1614, 2143, 1114}},
                 {3, "drawRoundRectangle", {1143, 1114, 3143, 2114, 800, 800}},
                 {7, "drawRectangle", {1143, 1114, 3143, 2114}}};
    for (const Case& c : cases) {
        // 162 × 122 pixels is the board of the rules test, so a 20 × 10 label gets the same box,
        // 1143, 1114 to 3143, 2114.
        RecordingSurface board(162, 122);
        // 800 is the corner size and reaches drawRoundRectangle as both corner arguments; the
        // polygon for shape 2 runs through the box's side midpoints, and shape 7 draws a plain
        // rectangle.
        drawLabelShapePreview(board, c.shape, "20", "10", 800);
        const auto drawn = board.drawingCalls();
        ASSERT_EQ(drawn.size(), 2u) << c.shape;
        // Every preview clears the board before drawing the shape, with a white brush and a black
        // pen.
        EXPECT_EQ(drawn[0].op, "clear");
        EXPECT_EQ(drawn[1].op, c.op) << c.shape;
        EXPECT_EQ(drawn[1].args, c.args) << c.shape;
        EXPECT_EQ(drawn[1].state.brushColour, 0xFFFFFFu);
        EXPECT_EQ(drawn[1].state.penColour, 0u);
    }
}

using test::visit;

// Sets the index and emits chosen with it, so the window reacts as it does to a user's pick; the
// ASSERT stops the helper if the name is unknown.
void choose(LabelPageWindow& w, const std::string& name, int index) {
    auto* list = w.control<ComboBox>(name);
    ASSERT_NE(list, nullptr) << name;
    list->setCurrentIndex(index);
    emit list->chosen(index);
}

// Disabled captions show grey 0x808080 and enabled ones black, so this tells which state a caption
// is in.
QColor textColour(LabelPageWindow& w, const std::string& name) {
    return w.control(name)->palette().color(QPalette::WindowText);
}

class LabelPageFromMainWindow : public test::MainWindowTest {
  protected:
    // Opens the window with F10 on the label; `steps` runs in it, then its
    // close button closes it.
    void openWith(const std::function<void(LabelPageWindow&)>& steps) {
        bool opened = false;
        // The driver runs for every modal window but acts only on a LabelPageWindow; after the
        // steps it clicks the close button so that the command returns.
        const auto previous = setModalWindowDriver([&](QWidget& window) {
            auto* w = dynamic_cast<LabelPageWindow*>(&window);
            if (!w) return;
            opened = true;
            steps(*w);
            w->control<QPushButton>("关闭")->click();
        });
        // The command opens this window only when the label page is the current object.
        ASSERT_EQ(program().objectList.currentTypeCode(), ObjectType::LabelPage);
        trigger("编辑(&E)/对象属性");
        // Restores the driver that was in place, so later modal windows are not driven by these
        // steps.
        setModalWindowDriver(previous);
        EXPECT_TRUE(opened);
    }
    // Length of the undo history, compared before and after a visit.
    size_t steps() const { return program().undoHistory.size(); }
    LabelPage& page() { return program().currentDocument.page; }
};

TEST_F(LabelPageFromMainWindow, SizesAndCornerWriteTheLabelLiveAndTheVisitIsOneUndoStep) {
    start();
    // The work name is set first so that edit box 4 can be seen to show it.
    program().currentDocument.info.workName = "货架标签";
    const LabelPage before = page();
    const size_t undoSteps = steps();
    openWith([&](LabelPageWindow& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "标签页面");
        EXPECT_EQ(w.control<QLabel>("标签页面标签1")->text().toStdString(), "宽度:");
        EXPECT_EQ(w.control<EditBox>("标签页面编辑框4")->text().toStdString(), "货架标签");
        EXPECT_TRUE(w.control<EditBox>("标签页面编辑框6")->isReadOnly());
        EXPECT_EQ(w.control<EditBox>("标签页面编辑框1")->text().toStdString(), "90.00");
        EXPECT_EQ(w.control<ComboBox>("标签页面组合框1")->count(), 55);

        const QImage wide = w.previewPicture().copy();
        // Visiting the width box with 7.5 rewrites it with two decimals, writes the same text to
        // the page at once, before the window closes, and redraws the preview.
        visit(w.control<EditBox>("标签页面编辑框1"), "7.5");
        EXPECT_EQ(w.control<EditBox>("标签页面编辑框1")->text().toStdString(), "7.50");
        EXPECT_EQ(page().labelWidth, "7.50");
        EXPECT_NE(w.previewPicture(), wide);
        struct Refused {
            const char* typed;
        } refused[] = {{"0"}, {"-3"}, {"abc"}};
        // Zero, a negative and a non-number height are each refused: both the page and the box
        // keep 55.00.
        for (const Refused& r : refused) {
            visit(w.control<EditBox>("标签页面编辑框2"), r.typed);
            EXPECT_EQ(page().labelHeight, before.labelHeight) << r.typed;
            EXPECT_EQ(w.control<EditBox>("标签页面编辑框2")->text().toStdString(), "55.00") << r.typed;
        }

        // The corner size, in pixels at 96 dpi, is only open to a rounded rectangle.
        EXPECT_FALSE(w.control("标签页面编辑框3")->isEnabled());
        EXPECT_EQ(textColour(w, "标签页面标签5"), QColor(0x80, 0x80, 0x80));
        choose(w, "标签页面组合框2", LabelShape::RoundedRectangle);
        EXPECT_EQ(page().shape, LabelShape::RoundedRectangle);
        EXPECT_TRUE(w.control("标签页面编辑框3")->isEnabled());
        EXPECT_EQ(textColour(w, "标签页面标签5"), QColor(Qt::black));
        EditBox* corner = w.control<EditBox>("标签页面编辑框3");
        // Spinning past either end wraps: up from 350 gives 1, down from 1 gives 350; typed values
        // are clamped to 1..350. Stored sizes are hundredths of a millimetre at 96 dpi: 1 pixel is
        // 25.4 / 96 = 0.2646 mm, kept as 26, and 19 pixels are 5.03 mm, kept as 503.
        struct Corner {
            const char* start;
            int step;  // 0: typed
            const char* shown;
            int32_t stored;
        } corners[] = {{"350", +1, "1", 26},
                       {"1", -1, "350", 9260},
                       {"0", 0, "1", 26},
                       {"400", 0, "350", 9260},
                       {"19", 0, "19", 503}};
        for (const Corner& c : corners) {
            if (c.step == 0) {
                visit(corner, c.start);
            } else {
                visit(corner, c.start);
                corner->spin(c.step);
            }
            EXPECT_EQ(corner->text().toStdString(), c.shown) << c.start << " " << c.step;
            EXPECT_EQ(page().cornerSize, c.stored) << c.start << " " << c.step;
        }
        // Switching to an ellipse disables the corner box but leaves the stored size.
        choose(w, "标签页面组合框2", LabelShape::Ellipse);
        EXPECT_FALSE(corner->isEnabled());
        EXPECT_EQ(page().cornerSize, 503);  // kept

        EXPECT_EQ(steps(), undoSteps);  // nothing is recorded while the window is open
    });
    // Closing records the whole visit as one undo step, which undoes the width and the shape
    // together.
    EXPECT_EQ(steps(), undoSteps + 1);
    EXPECT_EQ(page().labelWidth, "7.50");
    EXPECT_EQ(page().designAreaX, before.designAreaX);  // the label stays where it is
    undoLastEdit();
    EXPECT_EQ(page().labelWidth, before.labelWidth);
    EXPECT_EQ(page().shape, before.shape);
}

TEST_F(LabelPageFromMainWindow, BackgroundControlsFollowTheBackgroundAndHatch) {
    start();
    const size_t undoSteps = steps();
    openWith([&](LabelPageWindow& w) {
        // Reads a named control's enabled state.
        const auto enabled = [&w](const char* name) { return w.control(name)->isEnabled(); };
        EXPECT_TRUE(page().showBackground);
        EXPECT_FALSE(enabled("标签页面颜色选择器2"));  // no hatch
        choose(w, "标签页面组合框3", 1);               // "假"
        EXPECT_FALSE(page().showBackground);
        // Hiding the background greys its three captions and disables the pattern list and both
        // colour pickers.
        for (const char* caption : {"标签页面标签6", "标签页面标签7", "标签页面标签8"})
            EXPECT_EQ(textColour(w, caption), QColor(0x80, 0x80, 0x80)) << caption;
        for (const char* name : {"标签页面组合框1", "标签页面颜色选择器1", "标签页面颜色选择器2"})
            EXPECT_FALSE(enabled(name)) << name;
        choose(w, "标签页面组合框3", 0);  // "真", still without a hatch
        EXPECT_TRUE(enabled("标签页面组合框1") && enabled("标签页面颜色选择器1"));
        EXPECT_FALSE(enabled("标签页面颜色选择器2"));
        EXPECT_EQ(textColour(w, "标签页面标签7"), QColor(Qt::black));
        // Pattern index 4 is stored as fillPattern 5, and a pattern enables the hatch colour
        // picker.
        choose(w, "标签页面组合框1", 4);
        EXPECT_EQ(page().fillPattern, 5);
        EXPECT_TRUE(enabled("标签页面颜色选择器2"));
        // The pickers write the label and pattern colours to the page directly.
        choosePickerColour(w.control("标签页面颜色选择器1"), 0x00FFFF);
        choosePickerColour(w.control("标签页面颜色选择器2"), 0xFF0000);
        EXPECT_EQ(page().labelColour, 0x00FFFFu);
        EXPECT_EQ(page().patternColour, 0xFF0000u);
    });
    EXPECT_EQ(steps(), undoSteps + 1);

    // A visit that changes nothing still closes with the refresh, and is no step.
    const LabelPage kept = page();
    openWith([](LabelPageWindow& w) {
        // Focus goes into the width box and back to the board without any text typed.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w.control<EditBox>("标签页面编辑框1"), &in);
        w.focusBoard();
    });
    // The page is unchanged and the undo history gains nothing.
    EXPECT_EQ(page(), kept);
    EXPECT_EQ(steps(), undoSteps + 1);
}

}  // namespace
}  // namespace pelvanto
