// The page header window on the offscreen platform: its object list by
// layer, the margin captions and spins, and what OK and Cancel leave in the
// header's working copy.
#include "setup/page_header_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "core/program.h"
#include "platform/prompts.h"
#include "setup/print_settings_window.h"
#include "setup/setup_window_fixture.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// Appends a copy of one object with the given name, alias and layer, and returns the name.
template <class T>
std::string named(const std::string& name, std::string alias, int32_t layer, std::vector<T>& list) {
    T o;
    o.name = name;
    o.alias = std::move(alias);
    o.layer = layer;
    list.push_back(o);
    return name;
}

// A label whose layers have gaps: the list order and the stored reference
// must follow the layers, not the list positions.
LabelDocument gappedLabel() {
    // The layers 5, 2 and 9 run past layerCount 3, so neither the count nor the list positions
    // match a layer.
    LabelDocument d;
    named("条码1", "", 5, d.barcodes);
    named("文本1", "a", 2, d.texts);
    named("图片1", "", 9, d.pictures);
    d.page.layerCount = 3;
    return d;
}

// The copy a new label's header is expected to hold, with -1 in both object fields.
PageHeaderSettings newLabelHeader() {
    PageHeaderSettings h;
    h.verticalMargin = 10.0f;
    h.horizontalMargin = 6.0f;
    h.fontName = "宋体";
    h.fontSize = 9;
    h.objectTypeCode = -1;
    h.objectRef = -1;
    return h;
}

TEST(PageHeaderRules, ObjectsListedAndReferencedByLayer) {
    const auto choices = headerObjectChoices(gappedLabel(), "none");
    std::vector<std::string> texts;
    for (const auto& c : choices) texts.push_back(c.text);
    // Highest layer first (9, 5, 2), then the placeholder given as the second argument; an alias
    // follows the name in parentheses.
    EXPECT_EQ(texts, (std::vector<std::string>{"图片1", "条码1", "文本1(a)", "none"}));

    struct Case {
        int32_t ref;
        int index;
    } finds[] = {{9, 0}, {5, 1}, {2, 2}, {3, -1}, {0, -1}, {-1, -1}};
    // A reference is a layer, so 9 finds index 0. Layer 3 finds nothing even though it equals
    // layerCount, and neither do 0 and -1.
    for (const Case& c : finds) EXPECT_EQ(headerObjectIndex(choices, c.ref), c.index) << c.ref;

    // The placeholder at index 3 stores 10000000 with reference 0; -1 and the out-of-range 4 store
    // -1 in both fields.
    struct Store {
        int index;
        int32_t type;
        int32_t ref;
    } stores[] = {{0, PictureObject::kTypeCode, 9},
                  {2, TextObject::kTypeCode, 2},
                  {3, 10000000, 0},
                  {-1, -1, -1},
                  {4, -1, -1}};
    for (const Store& s : stores) {
        PageHeaderSettings h;
        storeHeaderObject(choices, s.index, h);
        EXPECT_EQ(h.objectTypeCode, s.type) << s.index;
        EXPECT_EQ(h.objectRef, s.ref) << s.index;
    }
}

// The label and the header copy are set before the window is built, since the window shows them as
// soon as it opens.
class HeaderWindow : public test::SetupWindowTest<PageHeaderWindow> {
  protected:
    void SetUp() override {
        resetProgram();
        program().currentDocument = gappedLabel();
        program().headerSettingsCopy = newLabelHeader();
        window = std::make_unique<PageHeaderWindow>();
    }
    std::string caption(const char* name) { return at<QLabel>(name)->text().toStdString(); }

    // Declared before guard, so it exists when guard takes it; it supplies the answers the font
    // and file dialogs return.
    ScriptedPrompts answers;
    PromptsGuard guard{answers};
};

TEST_F(HeaderWindow, OpensOnANewLabelsHeader) {
    EXPECT_EQ(at<ComboBox>("页眉设置组合框1")->currentText().toStdString(), "页面顶部");
    EXPECT_EQ(at<ComboBox>("页眉设置组合框2")->currentText().toStdString(), "左侧");
    EXPECT_EQ(at<EditBox>("页眉设置编辑框1")->text().toStdString(), "10.00");
    EXPECT_EQ(at<EditBox>("页眉设置编辑框2")->text().toStdString(), "6.00");
    EXPECT_FALSE(at<EditBox>("页眉设置编辑框1")->isEnabled());
    EXPECT_FALSE(at<EditBox>("页眉设置编辑框2")->isEnabled());
    EXPECT_TRUE(at<QRadioButton>("页眉设置单选框1")->isChecked());
    // The first radio button leaves the text box enabled and the object list and the file box
    // disabled.
    EXPECT_TRUE(at<EditBox>("页眉设置编辑框3")->isEnabled());
    EXPECT_FALSE(at<ComboBox>("页眉设置组合框3")->isEnabled());
    EXPECT_FALSE(at<EditBox>("页眉设置编辑框4")->isEnabled());
    EXPECT_EQ(at<ComboBox>("页眉设置组合框3")->count(), 4);
    // objectRef -1 matches no layer, so no entry is current.
    EXPECT_EQ(at<ComboBox>("页眉设置组合框3")->currentIndex(), -1);
    EXPECT_EQ(at<ComboBox>("页眉设置组合框3")->itemText(3).toStdString(), "----------请选择图形----------");
}

TEST_F(HeaderWindow, MarginCaptionsAndSpins) {
    // Position 1 names the vertical margin 底边距 and 0 names it 顶边距. Here only alignment 2 names the
    // side margin 右边距, and only alignment 3 enables both boxes.
    struct Case {
        int position, alignment;
        const char *top, *side;
        bool enabled;
    } cases[] = {{1, 0, "底边距", "左边距", false},
                 {0, 2, "顶边距", "右边距", false},
                 {1, 3, "底边距", "左边距", true},
                 {0, 1, "顶边距", "左边距", false}};
    for (const Case& c : cases) {
        choose("页眉设置组合框1", c.position);
        choose("页眉设置组合框2", c.alignment);
        EXPECT_EQ(caption("页眉设置标签4"), c.top);
        EXPECT_EQ(caption("页眉设置标签5"), c.side);
        EXPECT_EQ(at<EditBox>("页眉设置编辑框1")->isEnabled(), c.enabled);
        EXPECT_EQ(at<EditBox>("页眉设置编辑框2")->isEnabled(), c.enabled);
    }
    // Steps of 0.01 with a floor of 0.01: 0.50 down gives 0.49, and text that is no number ends at
    // 0.01 after a step up.
    struct Spin {
        const char* from;
        int step;
        const char* to;
    } spins[] = {{"0.01", -1, "0.01"}, {"10.00", 1, "10.01"}, {"abc", 1, "0.01"}, {"0.50", -1, "0.49"}};
    // The last case left this box disabled; the spun signal is emitted directly, so the spin still
    // applies.
    EditBox* box = at<EditBox>("页眉设置编辑框1");
    for (const Spin& s : spins) {
        box->setText(s.from);
        emit box->spun(s.step);
        EXPECT_EQ(box->text().toStdString(), s.to) << s.from;
    }
    EXPECT_EQ(program().headerSettingsCopy, newLabelHeader());  // spins store nothing
}

TEST_F(HeaderWindow, OkStoresEveryControlAndCancelNothing) {
    FontChoice bold;
    bold.name = "黑体";
    bold.size = 14;
    bold.bold = true;
    bold.colour = 0xFF;
    // Used in order: a font, then a cancel, then the path for the file dialog that button 5 opens.
    answers.answerFont(bold).answerFont(std::nullopt).answerFile("/labels/head.kvx");
    at<QPushButton>("页眉设置按钮4")->click();  // OK in the font dialog
    at<QPushButton>("页眉设置按钮4")->click();  // then cancelled: no font is stored
    at<QRadioButton>("页眉设置单选框3")->click();
    EXPECT_TRUE(at<EditBox>("页眉设置编辑框4")->isEnabled());
    EXPECT_FALSE(at<EditBox>("页眉设置编辑框3")->isEnabled());
    at<QPushButton>("页眉设置按钮5")->click();
    // Typed while its box is disabled, yet the expected copy holds Lot, so OK stores this box
    // either way.
    at<EditBox>("页眉设置编辑框3")->setText("Lot");
    // Index 1 is the barcode at layer 5.
    at<ComboBox>("页眉设置组合框3")->setCurrentIndex(1);
    choose("页眉设置组合框2", 3);
    at<EditBox>("页眉设置编辑框1")->setText("x");
    at<QPushButton>("页眉设置按钮1")->click();

    // Keeps the new label's font even though the first font dialog answered with one.
    PageHeaderSettings want = newLabelHeader();
    want.alignment = 3;
    want.verticalMargin = 0;  // no number reads as 0
    // The third radio button stores 2.
    want.contentKind = 2;
    want.labelFile = "/labels/head.kvx";
    want.text = "Lot";
    want.objectTypeCode = BarcodeObject::kTypeCode;
    want.objectRef = 5;
    EXPECT_EQ(program().headerSettingsCopy, want);
    EXPECT_EQ(window->result(), QDialog::Accepted);

    // A font chosen with OK is stored; Cancel of the window keeps the copy.
    PageHeaderWindow again;
    answers.answerFont(bold);
    findControl<QRadioButton>(again, "页眉设置单选框1")->click();
    findControl<QPushButton>(again, "页眉设置按钮4")->click();
    findControl<QPushButton>(again, "页眉设置按钮1")->click();
    EXPECT_EQ(program().headerSettingsCopy.fontName, "黑体");
    EXPECT_EQ(program().headerSettingsCopy.fontSize, 14);
    EXPECT_TRUE(program().headerSettingsCopy.bold);
    EXPECT_EQ(program().headerSettingsCopy.fontColour, 0xFF);
    EXPECT_EQ(findControl<ComboBox>(again, "页眉设置组合框3")->currentIndex(), 1);  // found by its layer

    // Changes made before Cancel must leave the copy exactly as saved.
    const PageHeaderSettings stored = program().headerSettingsCopy;
    PageHeaderWindow cancelled;
    findControl<QRadioButton>(cancelled, "页眉设置单选框2")->click();
    findControl<EditBox>(cancelled, "页眉设置编辑框3")->setText("changed");
    findControl<QPushButton>(cancelled, "页眉设置按钮2")->click();
    EXPECT_EQ(program().headerSettingsCopy, stored);
}

TEST(PageSettingsRoutines, HeaderButtonOpensTheHeaderWindow) {
    resetProgram();
    bool shown = false;
    // Acts only on the header window: it records that the window showed and presses its Cancel.
    const auto previous = setModalWindowDriver([&](QWidget& w) {
        if (w.objectName() != "PageHeaderWindow") return;
        shown = true;
        findControl<QPushButton>(w, "页眉设置按钮2")->click();
    });
    ASSERT_TRUE(pageSettingsRoutines().header);
    // Called with a null argument, it must still show the header window.
    pageSettingsRoutines().header(nullptr);
    setModalWindowDriver(previous);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace pelvanto
