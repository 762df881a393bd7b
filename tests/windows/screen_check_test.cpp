// The picture check names what a user would see wrong in a window: one small
// window per fault, built from a definition as every window is, and a sound
// window of the same controls with nothing to say.
#include "windows/screen_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <functional>

#include "windows/caption_fit.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Copies the rectangle's x, y, width and height into the definition's position and size. The
// caption and the parent's name default to empty.
ControlDefinition control(ControlKind kind, const char* name, QRect r, const char* caption = "",
                          const char* parent = "") {
    ControlDefinition c;
    c.kind = kind;
    c.name = name;
    c.parent = parent;
    c.x = r.x();
    c.y = r.y();
    c.width = r.width();
    c.height = r.height();
    c.caption = caption;
    return c;
}

// Ends each problem with a newline, so a window with no problems joins to the empty string. A
// substring search over the joined text then finds the expected wording in any one problem.
std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

// Each case is checked twice: the window as built must report nothing, then after spoil runs one
// problem must contain the expected text.
TEST(ScreenCheck, NamesEachKindOfFaultAndNothingInASoundWindow) {
    using K = ControlKind;
    struct Case {
        const char* fault;
        std::vector<ControlDefinition> controls;
        std::function<void(QWidget&)> spoil;  // what the window's code did wrong after it showed
        const char* expected;                 // in one of the problems; empty: none
    };
    // The spin property gives this edit a companion named "份数.spin", which spoil looks up by that
    // name. The box ends at x 70, so moving the arrows to x 86 leaves a 16 px gap.
    ControlDefinition spun = control(K::Edit, "份数", {10, 10, 60, 20});
    spun.properties = {{"spin", "1"}};
    // The two "column" entries title the two columns in order, and spoil narrows the second,
    // "Quantity", to 30 px.
    ControlDefinition grid = control(K::Grid, "表", {10, 10, 200, 80});
    grid.properties = {{"rows", "1"}, {"columns", "2"}, {"column", "On"}, {"column", "Quantity"}};
    // A low box whose "□" and ideographs come from the taller CJK face.
    ControlDefinition shape = control(K::ComboBox, "形状", {10, 10, 110, 16});
    shape.properties = {{"item", "0.□矩形"}};
    // A label from x 10 to 70 and an edit from x 74, 4 px apart; several cases reuse this row.
    const std::vector<ControlDefinition> row = {control(K::Label, "题", {10, 10, 60, 20}, "Start:"),
                                                control(K::Edit, "框", {74, 10, 80, 20})};
    const Case cases[] = {
        {"sound", row, {}, ""},
        {"spin arrows away from their box",
         {spun},
         [](QWidget& w) { findControl(w, "份数.spin")->move(86, 10); },
         "does not stand beside its box"},
        {"a button that took the growth",
         {control(K::Button, "确定", {10, 10, 75, 24}, "OK(O)")},
         [](QWidget& w) { findControl(w, "确定")->resize(153, 24); },
         "button 153 px wide"},
        {"a group below its parent's edge",
         {control(K::Page, "页", {0, 0, 200, 100}),
          control(K::GroupBox, "组", {8, 20, 180, 70}, "Colour", "页")},
         [](QWidget& w) { findControl(w, "组")->resize(180, 81); },
         "组 (8, 20, 180 × 81) reaches outside"},
        {"a column title cut",
         {grid},
         [](QWidget& w) { findControl<QTableWidget>(w, "表")->setColumnWidth(1, 30); },
         "column \"Quantity\" needs"},
        {"a combo box drawn as the style draws it",
         {shape},
         [](QWidget& w) {
             // A plain QComboBox takes the built box's geometry and item, and the built box is
             // hidden, so the check meets the style's own drawing at 16 px high.
             QWidget* own = findControl(w, "形状");
             auto* plain = new QComboBox(&w);
             plain->addItem("0.□矩形");
             plain->setGeometry(own->geometry());
             own->hide();
             plain->show();
         },
         "the glyphs of \"0.□矩形\" are cut"},
        // A group grown past its design (as room made for a caption grows it).
        {"a box that spanned its group left at its design width",
         {control(K::GroupBox, "组", {5, 5, 200, 60}, "Group"),
          control(K::Edit, "宽框", {10, 20, 180, 20}, "", "组")},
         [](QWidget& w) { findControl(w, "组")->resize(210, 60); },
         "宽框 (10, 20, 180 × 20) ends 20 px before the far edge of 组, grown by 10 px (10 at design)"},
        {"a list left behind by the button moved with the far edge",
         {control(K::GroupBox, "组", {5, 5, 200, 60}, "Group"),
          control(K::ListBox, "列", {10, 20, 120, 30}, "", "组"),
          control(K::Button, "钮", {136, 20, 56, 24}, "All", "组")},
         [](QWidget& w) {
             // Growing the group by 10 px and moving the button from 136 to 146 widens the gap
             // after the list, which ends at 130, from 6 px to 16 px.
             findControl(w, "组")->resize(210, 60);
             findControl(w, "钮")->move(146, 20);
         },
         "列 (10, 20, 120 × 30) leaves 16 px before 钮 (6 at design)"},
        {"a row of buttons spread unevenly",
         {control(K::Button, "一", {4, 80, 50, 24}, "One"), control(K::Button, "二", {74, 80, 50, 24}, "Two"),
          control(K::Button, "三", {144, 80, 50, 24}, "Three")},
         [](QWidget& w) {
             // At design each gap is 20 px, 54 to 74 and 124 to 144. Moving the buttons to 86 and
             // 180 makes the gaps 32 and 44, grown by 12 and 24.
             findControl(w, "二")->move(86, 80);
             findControl(w, "三")->move(180, 80);
         },
         "the buttons 一 … 三 of one row stand unevenly: their gaps grew by 12 to 24 px"},
        {"buttons that stood close together parted",
         {control(K::Button, "一", {4, 80, 60, 24}, "One"), control(K::Button, "二", {68, 80, 60, 24}, "Two"),
          control(K::Button, "三", {132, 80, 60, 24}, "Three")},
         [](QWidget& w) { findControl(w, "三")->move(150, 80); },
         "the buttons 一 … 三 that stood close together part by up to 18 px more than at design"},
        {"a window grown further than its captions ask", row, [](QWidget& w) { w.setFixedSize(300, 120); },
         "grown by 80 px where its widest row of captions asks for 0"},
        {"a caption against the next control", row,
         [](QWidget& w) {
             // geometry().right() is the label's last pixel column, so the edit starts with a
             // single pixel between them.
             QWidget* caption = findControl(w, "题");
             caption->resize(captionWidthNeeded(*caption), 20);
             findControl(w, "框")->move(caption->geometry().right() + 2, 10);
         },
         "题 (10, 10, "},
    };
    // Each window is built at 220 × 120, held to that size, shown and given one round of events so
    // its geometry settles before the first check.
    for (const Case& c : cases) {
        WindowDefinition d;
        d.width = 220;
        d.height = 120;
        d.controls = c.controls;
        QWidget window;
        buildWindow(d, window);
        window.setFixedSize(d.width, d.height);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(joined(layoutProblems(window)), "") << c.fault << ": the window as built";
        // Only the sound case has no spoil; it ends after the check of the window as built.
        if (!c.spoil) continue;
        c.spoil(window);
        const std::string found = joined(layoutProblems(window));
        // On a miss the message prints every problem found, so the actual wording can be compared
        // with the expected text.
        EXPECT_NE(found.find(c.expected), std::string::npos) << c.fault << ":\n" << found;
    }
}

}  // namespace
}  // namespace pelvanto
