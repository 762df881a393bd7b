// The marks the builder leaves on its controls: read back for the control
// they were left on only, never for another widget made later where a
// marked one was.
#include "windows/control_marks.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <vector>

#include "windows/window_definition.h"

namespace pelvanto {
namespace {

WindowDefinition twoControls() {
    WindowDefinition d;
    d.name = "Marked";
    d.width = 200;
    d.height = 100;
    d.controls = {{ControlKind::Label, "名称", "", 10, 12, 60, 20, "", "名称"},
                  {ControlKind::Button, "确定", "", 120, 60, 70, 24, "", "确定"}};
    return d;
}

TEST(ControlMarks, TheBuilderMarksItsControlsAndTheWindowsDesignedSize) {
    QWidget window;
    buildWindow(twoControls(), window);
    auto* label = findControl<QLabel>(window, "名称");
    auto* button = findControl<QPushButton>(window, "确定");
    ASSERT_TRUE(label && button);
    EXPECT_EQ(controlKindOf(*label), ControlKind::Label);
    EXPECT_EQ(controlKindOf(*button), ControlKind::Button);
    EXPECT_EQ(designGeometryOf(*label), QVariant(QRect(10, 12, 60, 20)));
    EXPECT_EQ(definedWidthOf(*button), QVariant(70));
    EXPECT_FALSE(isValueField(*label));
    // The window itself is no control: it has its designed size only.
    EXPECT_FALSE(isDefinedControl(window));
    EXPECT_FALSE(definedWidthOf(window).isValid());
    EXPECT_EQ(designGeometryOf(window), QVariant(QSize(200, 100)));
    markValueField(*label);
    setDesignPlace(*button, QRect(120, 40, 70, 24));
    EXPECT_TRUE(isValueField(*label));
    EXPECT_EQ(designGeometryOf(*button), QVariant(QRect(120, 40, 70, 24)));
    // Widgets the builder did not make carry no marks.
    QLabel plain;
    EXPECT_FALSE(isDefinedControl(plain));
    EXPECT_FALSE(designGeometryOf(plain).isValid());
}

TEST(ControlMarks, AWidgetMadeWhereAMarkedOneWasHasNoMarks) {
    // Freed widgets' memory is handed out again for the next ones of their
    // size: some of these come where a marked one stood.
    std::vector<const void*> freed;
    for (int i = 0; i < 16; ++i) {
        auto marked = std::make_unique<QLabel>();
        markControl(*marked, ControlKind::Label, QRect(0, 0, 10, 10));
        markValueField(*marked);
        freed.push_back(marked.get());
    }
    int reused = 0;
    std::vector<std::unique_ptr<QLabel>> fresh;
    for (int i = 0; i < 16; ++i) {
        fresh.push_back(std::make_unique<QLabel>());
        QLabel& w = *fresh.back();
        if (std::find(freed.begin(), freed.end(), &w) != freed.end()) ++reused;
        EXPECT_FALSE(isDefinedControl(w));
        EXPECT_FALSE(isValueField(w));
        EXPECT_FALSE(designGeometryOf(w).isValid());
    }
    EXPECT_GT(reused, 0) << "no widget was made at a freed one's address: the case is not tried";
}

}  // namespace
}  // namespace pelvanto
