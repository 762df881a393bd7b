// Windows built from their definitions: controls found by name, the
// print-status window driving a run (abort) and fitting nothing on progress,
// and the typed-input window with
// its length limit and its keep and do-not-show options.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <deque>

#include "core/program.h"
#include "platform/prompts.h"
#include "print/print_test_support.h"
#include "samples/sample_labels.h"
#include "windows/caption_fit.h"
#include "windows/dynamic_input_window.h"
#include "windows/print_status_window.h"

namespace pelvanto {
namespace {

TEST(WindowDefinition, ControlsAreBuiltAndFoundByName) {
    for (const WindowDefinition* def : {&printStatusWindowDefinition(), &dynamicInputWindowDefinition()}) {
        QWidget window;
        buildWindow(*def, window);
        EXPECT_EQ(window.objectName().toStdString(), def->name);
        for (const ControlDefinition& c : def->controls) {
            QWidget* w = findControl(window, c.name);
            ASSERT_NE(w, nullptr) << c.name;
            EXPECT_EQ(w->geometry(), QRect(c.x, c.y, c.width, c.height)) << c.name;
        }
    }
    QWidget status;
    buildWindow(printStatusWindowDefinition(), status);
    EXPECT_EQ(findControl<QPushButton>(status, "打印状态按钮1")->text().toStdString(), "中止打印(E)");
    EXPECT_EQ(findControl<QLabel>(status, "打印状态标签2")->text().toStdString(), "已打印份数:");
    EXPECT_EQ(findControl(status, "no such control"), nullptr);
}

TEST(PrintStatusWindow, AbortButtonEndsTheRun) {
    test::PrintFixture f(2);
    f.set("PrinVolu", "30");
    program().currentDocument = serialBarcodeLabel("1");
    installPrintStatusWindow();
    bool shown = false;
    const auto previous = setModalWindowDriver([&](QWidget& window) {
        shown = window.isVisible();
        findControl<QPushButton>(window, "打印状态按钮1")->click();
    });
    const PrintOutcome outcome = startPrintRun();
    setModalWindowDriver(previous);
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Cancelled);
    EXPECT_EQ(f.job().sheets.size(), 1u);  // the sheet under way is finished, then the job ends
    EXPECT_TRUE(f.job().ended);
    EXPECT_TRUE(shown);  // visible once the job has started
}

// The progress of a run fits no caption: the window was fitted when it showed.
TEST(PrintStatusWindow, ProgressUpdatesFitNoCaption) {
    PrintStatusWindow window;
    window.show();
    QApplication::processEvents();
    const int shown = captionFittingPasses();
    for (int n = 1; n <= 500; ++n) {
        window.showCopy(n * 97);
        window.showSheet(n);
        QApplication::processEvents();
    }
    EXPECT_EQ(captionFittingPasses(), shown);
    EXPECT_EQ(findControl<QLabel>(window, "份数")->text().toStdString(), "48500");
    EXPECT_EQ(findControl<QLabel>(window, "页号")->text().toStdString(), "500");
}

// Answers each typed-input window from a queue: the text typed, the two
// options and OK (true) or Cancel (false).
struct Answer {
    std::string text;
    bool keep = false;
    bool hide = false;
    bool ok = true;
};

class TypedInput : public ::testing::Test {
  protected:
    std::deque<Answer> answers;
    std::vector<std::string> shownTexts;  // the input box when each window opened
    std::vector<std::string> captions;
    ScriptedPrompts prompts;
    std::unique_ptr<PromptsGuard> guard;
    ModalWindowDriver previous;

    void SetUp() override {
        resetProgram();
        dynamicInputState() = {};
        guard = std::make_unique<PromptsGuard>(prompts);
        previous = setModalWindowDriver([this](QWidget& window) {
            shownTexts.push_back(findControl<QLineEdit>(window, "编辑框1")->text().toStdString());
            captions.push_back(window.windowTitle().toStdString() + "|" +
                               findControl<QGroupBox>(window, "分组框1")->title().toStdString());
            ASSERT_FALSE(answers.empty());
            const Answer a = answers.front();
            answers.pop_front();
            findControl<QLineEdit>(window, "编辑框1")->setText(QString::fromStdString(a.text));
            findControl<QCheckBox>(window, "选择框1")->setChecked(a.keep);
            findControl<QCheckBox>(window, "选择框2")->setChecked(a.hide);
            findControl<QPushButton>(window, a.ok ? "图形按钮1" : "图形按钮2")->click();
        });
    }
    void TearDown() override { setModalWindowDriver(previous); }
};

TEST_F(TypedInput, LimitAsksAgainUntilTheValueFits) {
    answers = {{"12345"}, {"1234"}};
    EXPECT_EQ(askDynamicInputWithWindow("批号", 4, 5), "1234");
    EXPECT_EQ(prompts.messages(), (std::vector<std::string>{"输入字符数目超出输入限制!"}));
    EXPECT_EQ(captions.front(), "第 5 个标签|动态数据(批号)");
    answers = {{"中文"}};
    EXPECT_EQ(askDynamicInputWithWindow("", 2, 1), "中文");  // two characters, not four bytes
    answers = {{"any length at all"}};
    EXPECT_EQ(askDynamicInputWithWindow("", 0, 1), "any length at all");
}

TEST_F(TypedInput, KeepCancelAndDoNotShowAgain) {
    answers = {{"", false, false, false}};
    EXPECT_EQ(askDynamicInputWithWindow("", 0, 1), "");  // cancel at start: the empty text
    answers = {{"A1", true}, {"ignored", true, false, false}, {"B2", false, true}};
    EXPECT_EQ(askDynamicInputWithWindow("", 0, 1), "A1");
    EXPECT_EQ(askDynamicInputWithWindow("", 0, 2), "A1");  // cancel keeps the last value
    EXPECT_EQ(shownTexts.back(), "A1");                    // kept: the box starts with it
    EXPECT_EQ(askDynamicInputWithWindow("", 0, 3), "B2");
    const size_t windows = shownTexts.size();
    EXPECT_EQ(askDynamicInputWithWindow("", 0, 4), "B2");  // not shown again
    EXPECT_EQ(shownTexts.size(), windows);
}

TEST_F(TypedInput, TooLongWithDoNotShowAgainStillAsksAgain) {
    answers = {{"toolong", false, true}, {"ok", false, true}};
    EXPECT_EQ(askDynamicInputWithWindow("", 3, 1), "ok");
    EXPECT_EQ(shownTexts.size(), 2u);
}

}  // namespace
}  // namespace pelvanto
