// The builder makes the widget of every control kind, applies the per-kind
// options and puts the pages of a tab control into its tabs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Builds a 400 by 300 definition holding a tab control with two pages, controls parented to pages
// and to the window, and one bare control of every other kind, so a single build exercises every
// kind.
WindowDefinition sampleWindow() {
    WindowDefinition w;
    w.name = "Sample";
    w.width = 400;
    w.height = 300;
    // Every control gets the same place (1,2) and size 50 by 20, and the lambda appends to w by
    // reference, so controls keep the order of the calls; parents here always come before their
    // children.
    const auto add = [&](ControlKind kind, const std::string& name, const std::string& parent,
                         const std::string& caption, ControlProperties properties = {}) {
        ControlDefinition c;
        c.kind = kind;
        c.name = name;
        c.parent = parent;
        c.x = 1;
        c.y = 2;
        c.width = 50;
        c.height = 20;
        c.caption = caption;
        c.properties = std::move(properties);
        w.controls.push_back(c);
    };
    // Repeated "tab" pairs give the captions in order, so the second page listed under "tabs" is
    // expected under the caption "外形" at index 1.
    add(ControlKind::TabPages, "tabs", "", "", {{"tab", "常规"}, {"tab", "外形"}});
    add(ControlKind::Page, "page1", "tabs", "");
    add(ControlKind::Page, "page2", "tabs", "");
    add(ControlKind::Edit, "edit", "page2", "12", {{"maxLength", "4"}, {"readOnly", "1"}});
    // An "index" of 1 selects the second item, which is why the test expects the combo to show
    // "b".
    add(ControlKind::ComboBox, "combo", "page1", "", {{"item", "a"}, {"item", "b"}, {"index", "1"}});
    add(ControlKind::ListBox, "list", "", "", {{"item", "x"}, {"checkable", "1"}});
    add(ControlKind::ListView, "report", "", "", {{"column", "名称"}, {"column", "值"}});
    add(ControlKind::Grid, "grid", "", "", {{"rows", "3"}, {"columns", "2"}});
    add(ControlKind::VScrollBar, "scroll", "", "", {{"max", "40"}, {"value", "7"}});
    add(ControlKind::Button, "disabled", "", "OK", {{"enabled", "0"}});
    // Names come from the enum number, for example "kind" followed by the Label value, so each
    // kind in this list gets a distinct name.
    for (ControlKind kind :
         {ControlKind::Label, ControlKind::CheckBox, ControlKind::RadioButton, ControlKind::GroupBox,
          ControlKind::PictureButton, ControlKind::Shape, ControlKind::Board, ControlKind::PictureBox,
          ControlKind::TreeView, ControlKind::HScrollBar, ControlKind::SpinArrows, ControlKind::ProgressBar,
          ControlKind::StatusBar, ControlKind::ColourPicker, ControlKind::FontBox, ControlKind::Memo})
        add(kind, "kind" + std::to_string(static_cast<int>(kind)), "", "");
    return w;
}

TEST(WindowBuilder, EveryKindIsBuiltWithItsOptions) {
    const WindowDefinition def = sampleWindow();
    QWidget window;
    buildWindow(def, window);
    // The streamed name reports which control the builder failed to make or to name.
    for (const ControlDefinition& c : def.controls) EXPECT_NE(findControl(window, c.name), nullptr) << c.name;

    auto* tabs = findControl<QTabWidget>(window, "tabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1).toStdString(), "外形");
    EXPECT_EQ(tabs->widget(1), findControl(window, "page2"));
    EXPECT_EQ(findControl(window, "edit")->parentWidget(), findControl(window, "page2"));
    // Only the current page shows; the others wait behind it.
    EXPECT_TRUE(findControl(window, "page1")->isVisibleTo(&window));
    // The edit sits on page2, which is not the current tab until the index is set to 1.
    EXPECT_FALSE(findControl(window, "edit")->isVisibleTo(&window));
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(findControl(window, "edit")->isVisibleTo(&window));

    auto* edit = findControl<EditBox>(window, "edit");
    ASSERT_NE(edit, nullptr);
    // The string options "4" and "1" must come back as the number 4 and as true.
    EXPECT_EQ(edit->lengthLimit(), 4);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(findControl<QComboBox>(window, "combo")->currentText().toStdString(), "b");
    EXPECT_TRUE(findControl<QListWidget>(window, "list")->item(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(findControl<QTreeWidget>(window, "report")->headerItem()->text(1).toStdString(), "值");
    EXPECT_EQ(findControl<QTableWidget>(window, "grid")->rowCount(), 3);
    EXPECT_EQ(findControl<QScrollBar>(window, "scroll")->value(), 7);
    EXPECT_EQ(findControl<QScrollBar>(window, "scroll")->orientation(), Qt::Vertical);
    EXPECT_FALSE(findControl(window, "disabled")->isEnabled());
}

// A single lookup takes the last pair with that name, so "max" gives "5" rather than "3". A
// missing name returns the given default. The list form returns every "item" value in the order it
// appears.
TEST(WindowBuilder, OptionsReadTheLastValueOrListEvery) {
    ControlDefinition c;
    c.properties = {{"item", "a"}, {"max", "3"}, {"item", "b"}, {"max", "5"}};
    EXPECT_EQ(controlProperty(c, "max"), "5");
    EXPECT_EQ(controlProperty(c, "absent", "x"), "x");
    EXPECT_EQ(controlProperties(c, "item"), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace pelvanto
