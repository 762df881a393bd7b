/*
 * Tests the barcode input aid on its own: first the check-code rule as a plain function, then the
 * modal window as runBarcodeInputAid opens it. The function gets, in order, whether the window is
 * filling itself, whether the check tick is on, the code's length limit, the data and the last
 * check code, and returns the code to show. The fixture installs a modal window driver that runs
 * each test's steps in the open window and then presses one button. runBarcodeInputAid hands back
 * text, and changes the symbology it was passed, only when 按钮1 is pressed; 按钮2 and 关闭 hand back
 * nothing.
 */
#include "properties/windows/input_aid_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "barcode/catalogue.h"
#include "barcode/check_service.h"
#include "core/program.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Catalogue values used as indexes of the aid's symbology list 组合框1, which the tests set and
// compare directly.
const int kEan13 = static_cast<int>(Symbology::Ean13);
const int kCode39 = static_cast<int>(Symbology::Code39);

TEST(InputAidCheckCode, RecomputesOnlyForCompleteTickedData) {
    struct Case {
        const char* what;
        CheckCodeInput in;
        std::string expected;
    };
    // Only the ticked, complete twelve digits outside filling recompute, giving 1 (and replacing
    // "x"); data one short, one too long, unticked, empty, or arriving while the window fills
    // itself all return the last code unchanged.
    const Case cases[] = {
        {"complete data", {false, true, 12, "400638133393", "x"}, "1"},
        {"one digit short keeps the last code", {false, true, 12, "40063813339", "1"}, "1"},
        {"one byte too many keeps the last code", {false, true, 12, "4006381333931", "7"}, "7"},
        {"unticked keeps the code", {false, false, 12, "400638133393", "7"}, "7"},
        {"empty data keeps the code", {false, true, 12, "", "7"}, "7"},
        {"while filling nothing changes", {true, true, 12, "400638133393", "7"}, "7"},
    };
    for (const Case& c : cases) EXPECT_EQ(inputAidCheckCode(kEan13, c.in), c.expected) << c.what;
    // No limit: every change recomputes.
    EXPECT_EQ(inputAidCheckCode(kCode39, {false, true, 0, "AB1", "?"}),
              computeCheckCharacter(kCode39, "AB1"));
}

class InputAidWindow : public ::testing::Test {
  protected:
    // The driver that was installed before run replaced it; TearDown puts it back so no later test
    // runs this fixture's steps.
    ModalWindowDriver previous;
    void SetUp() override { resetProgram(); }
    void TearDown() override {
        setModalWindowDriver(previous);
        resetProgram();
    }
    static QString text(QWidget& w, const char* name) { return findControl<QLineEdit>(w, name)->text(); }
    static void type(QWidget& w, const QString& t) { findControl<EditBox>(w, "编辑框1")->typeText(t); }
    // Runs the hook as the panel does; `steps` acts in the window, then presses `button`.
    std::optional<std::string> run(int32_t& symbology, const std::string& data,
                                   std::function<void(QWidget&)> steps, const char* button) {
        bool opened = false;
        // The driver runs while runBarcodeInputAid waits in its modal window, so opened proves the
        // window was reached before the answer is read.
        previous = setModalWindowDriver([&](QWidget& w) {
            opened = true;
            steps(w);
            findControl<QPushButton>(w, button)->click();
        });
        const std::optional<std::string> answer = runBarcodeInputAid(symbology, data);
        EXPECT_TRUE(opened);
        return answer;
    }
};

TEST_F(InputAidWindow, OpensOnTheHandedInCodeWithItsCheckCharacterAndHint) {
    int32_t symbology = kEan13;
    run(
        symbology, "400638133393",
        [](QWidget& w) {
            EXPECT_EQ(findControl<ComboBox>(w, "组合框1")->currentIndex(), kEan13);
            EXPECT_EQ(text(w, "编辑框1"), "400638133393");
            // The check code for the handed-in data is shown at once, and its box is disabled so
            // it only follows the data.
            EXPECT_EQ(text(w, "编辑框2"), "1");
            EXPECT_FALSE(findControl<QWidget>(w, "编辑框2")->isEnabled());
            EXPECT_TRUE(findControl<QCheckBox>(w, "选择框1")->isChecked());
            EXPECT_FALSE(findControl<QLabel>(w, "标签4")->text().isEmpty());
            // The data box is limited to the code's twelve digits.
            EXPECT_EQ(findControl<EditBox>(w, "编辑框1")->lengthLimit(), 12);
        },
        "按钮2");
}

TEST_F(InputAidWindow, CheckCodeFollowsTypingAndTheCheckBox) {
    int32_t symbology = kEan13;
    run(
        symbology, "",
        [](QWidget& w) {
            const QString opened = text(w, "编辑框2");
            // Eleven digits are not complete, so the code shown on opening stays.
            type(w, "40063813339");
            EXPECT_EQ(text(w, "编辑框2"), opened) << "incomplete data";
            type(w, "3");
            EXPECT_EQ(text(w, "编辑框2"), "1");
            // Deleting back to eleven digits does not clear the code; the last one stays.
            findControl<EditBox>(w, "编辑框1")->backspace();
            EXPECT_EQ(text(w, "编辑框2"), "1") << "deleting leaves the last code";
            auto* check = findControl<QCheckBox>(w, "选择框1");
            check->click();
            type(w, "0");
            EXPECT_EQ(text(w, "编辑框2"), "1") << "unticked";
            // Ticking again recomputes at once for the twelve digits now in the box, which end in
            // 0.
            check->click();
            EXPECT_EQ(text(w, "编辑框2"),
                      QString::fromStdString(computeCheckCharacter(kEan13, "400638133390")));
        },
        "按钮2");
}

TEST_F(InputAidWindow, PickingAnotherCodeEmptiesDataAndCheckCode) {
    int32_t symbology = kEan13;
    run(
        symbology, "400638133393",
        [](QWidget& w) {
            auto* list = findControl<ComboBox>(w, "组合框1");
            list->setCurrentIndex(kCode39);
            emit list->activated(kCode39);
            // Code 39 has no length limit here, so the limit drops to 0 and both boxes start
            // empty.
            EXPECT_EQ(text(w, "编辑框1"), "");
            EXPECT_EQ(text(w, "编辑框2"), "");
            EXPECT_EQ(findControl<EditBox>(w, "编辑框1")->lengthLimit(), 0);
        },
        "按钮2");
}

TEST_F(InputAidWindow, OnlyOkHandsBack) {
    for (const char* button : {"按钮2", "关闭"}) {
        int32_t symbology = kEan13;
        const std::optional<std::string> answer = run(
            symbology, "123",
            [](QWidget& w) {
                auto* list = findControl<ComboBox>(w, "组合框1");
                list->setCurrentIndex(kCode39);
                emit list->activated(kCode39);
                type(w, "NEW");
            },
            button);
        // The code changed in the window is not written back on cancel or close.
        EXPECT_EQ(symbology, kEan13) << button;
        EXPECT_FALSE(answer) << button << ": nothing to apply";
    }
    int32_t symbology = kEan13;
    const std::optional<std::string> answer = run(
        symbology, "123",
        [](QWidget& w) {
            auto* list = findControl<ComboBox>(w, "组合框1");
            list->setCurrentIndex(kCode39);
            emit list->activated(kCode39);
        },
        "按钮1");
    EXPECT_EQ(symbology, kCode39);
    EXPECT_EQ(answer, "") << "OK with an empty box hands back the empty text";
}

}  // namespace
}  // namespace pelvanto
