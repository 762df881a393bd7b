// The Login and set-password commands against the real auxiliary dialog
// library of the build. Offscreen the library
// answers its own questions as closed, so its password question counts as
// cancelled.
#include <QFile>

#include "labelaid/login_password_file.h"
#include "main_window_fixture.h"
#include "platform/program_home.h"

namespace pelvanto {
namespace {

class LoginCommandsTest : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The dialog library of the build, installed as the program is.
        setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
        // The library ends the program on a missing file, so the test's folder always has one.
        ASSERT_TRUE(writeInstalledLoginPasswordFile(passwordFile()));
    }
    void TearDown() override {
        setInstalledProgramFolder({});
        MainWindowTest::TearDown();
    }
    std::string passwordFile() const { return folder() + "/" + kLoginPasswordFileName; }
    bool editingUse() {
        return w().menuItem("编辑(&E)")->isVisible() &&
               !w().menuItem("工具(&T)/登录(&I)")->property("itemEnabled").toBool();
    }
    bool printOnlyUse() {
        return !w().menuItem("编辑(&E)")->isVisible() &&
               !w().menuItem("工具(&T)/口令设置(&P)")->isVisible() &&
               w().menuItem("工具(&T)/登录(&I)")->property("itemEnabled").toBool();
    }
};

TEST_F(LoginCommandsTest, LoginGrantsWithoutAPasswordAndACancelledQuestionMeansPrintOnly) {
    start();
    ASSERT_TRUE(editingUse());
    commandTable().run("cmdLogin");
    EXPECT_TRUE(editingUse());

    // Editing use is in force: a cancelled question still switches it off.
    ASSERT_TRUE(writeLoginPasswordFile("秘密", passwordFile()));
    commandTable().run("cmdLogin");
    EXPECT_TRUE(printOnlyUse());
    commandTable().run("cmdLogin");
    EXPECT_TRUE(printOnlyUse());

    ASSERT_TRUE(writeLoginPasswordFile("", passwordFile()));
    commandTable().run("cmdLogin");
    EXPECT_TRUE(editingUse());
}

TEST_F(LoginCommandsTest, APasswordAtStartMeansPrintOnlyUntilLogin) {
    ASSERT_TRUE(writeLoginPasswordFile("秘密", passwordFile()));
    writeSetting("Loginpass", "Loginwin", "0");  // start without asking
    start();
    EXPECT_TRUE(printOnlyUse());
    EXPECT_TRUE(prompts_.messages().empty());
}

TEST_F(LoginCommandsTest, SetPasswordWithADamagedFileEndsTheProgramAfterOfferingToSave) {
    const struct {
        const char* what;
        bool modified;
        bool objects;
        int answer;  // to the save question; 0: no question
        int saves;
    } cases[] = {
        {"untouched label", false, false, 0, 0},
        {"modified, No", true, false, MsgAnswer::No, 0},
        {"objects never saved, Yes", false, true, MsgAnswer::Yes, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        int ended = 0;
        int saves = 0;
        commandTable().registerHandler("endProgram", [&](int) { ++ended; });
        mainWindowHooks().saveCurrentLabel = [&](int mode) {
            EXPECT_EQ(mode, 1);
            ++saves;
            return true;
        };
        program().documentModified = c.modified ? 1 : 0;
        program().currentDocument.page.layerCount = c.objects ? 1 : 0;
        prompts_.clear();
        if (c.answer) prompts_.answerMessage(c.answer);
        {
            QFile damaged(QString::fromStdString(passwordFile()));
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write("not a password file");
        }
        commandTable().run("cmdSetLoginPassword");
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(prompts_.messages().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(prompts_.messages()[0], "当前标签已经被修改，请问是否保存？");
        }
        ASSERT_TRUE(writeInstalledLoginPasswordFile(passwordFile()));
        window_.reset();
        resetCommandTable();
        mainWindowHooks() = {};
        resetProgram();
    }
}

}  // namespace
}  // namespace pelvanto
