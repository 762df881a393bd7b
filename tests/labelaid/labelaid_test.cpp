/*
 * Drives the label-aid routines through their windows and the login-password file. A test installs
 * a driver with drive() that clicks, types or presses keys in the window the routine opens, then
 * calls the routine and checks its answer, the scripted prompts' messages, and the setting or file
 * it left behind. Each test points PELVANTO_HOME at its own temporary folder. The retry-wait and
 * program-end hooks are replaced, so a login attempt's waits and end status land in the fixture
 * for checking. The last test loads the built shared library by path and checks which symbols it
 * exports.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "labelaid/labelaid_routines.h"
#include "labelaid/login_password_file.h"
#include "labelaid/login_password_window.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/typed_file.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// A program folder of its own, scripted prompts and no waits.
class LabelaidTest : public ::testing::Test {
  protected:
    // The folder must be valid before PELVANTO_HOME points at it; the old value is kept so
    // TearDown can put it back.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        oldHome_ = qgetenv("PELVANTO_HOME");
        qputenv("PELVANTO_HOME", folder_.path().toUtf8());
        // Each wait's argument is appended in order, so a test can compare the whole sequence,
        // e.g. {1, 1, 2}.
        setLoginRetryWait([this](int n) { waits_.push_back(n); });
        // endStatus_ starts at -100, a value no test expects, so a test can tell whether the end
        // hook ran at all.
        setLoginProgramEnd([this](int status) { endStatus_ = status; });
    }
    void TearDown() override {
        // Clearing the driver keeps one test's window script from running in a window the next
        // test opens.
        setModalWindowDriver({});
        qputenv("PELVANTO_HOME", oldHome_);
    }
    // The driver replaces any earlier one and stays until the next drive() or TearDown.
    void drive(std::function<void(QWidget&)> driver) { setModalWindowDriver(std::move(driver)); }
    static void click(QWidget& w, const char* name) {
        QTest::mouseClick(findControl<QPushButton>(w, name), Qt::LeftButton);
    }
    static void type(QWidget& w, const char* name, const QString& text) {
        auto* box = findControl<EditBox>(w, name);
        // Clearing first makes the typed text replace what the box held instead of adding to it.
        box->clear();
        box->typeText(text);
    }
    static void enter(QWidget& w, const char* name) {
        QTest::keyClick(findControl<EditBox>(w, name), Qt::Key_Return);
    }
    // Reads the raw bytes of the password file; if the file cannot be opened, readAll gives an
    // empty string.
    std::string fileBytes() {
        QFile f(QString::fromStdString(loginPasswordFilePath()));
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }

    QTemporaryDir folder_;
    QByteArray oldHome_;
    ScriptedPrompts scripted_;
    // Declared after scripted_, so scripted_ is built before the guard and the guard is destroyed
    // first.
    PromptsGuard guard_{scripted_};
    std::vector<int> waits_;
    int endStatus_ = -100;
};

// Button 2 and the close box give back the alias passed in. Button 1 with a cleared box gives "".
// A null alias opens an empty box, and Enter returns the typed text with its spaces kept.
TEST_F(LabelaidTest, AliasDialogOkEnterCancelAndNull) {
    drive([](QWidget& w) { click(w, "按钮2"); });
    EXPECT_STREQ(askObjectAlias("X"), "X");
    drive([](QWidget& w) {
        findControl<EditBox>(w, "编辑框1")->clear();
        click(w, "按钮1");
    });
    EXPECT_STREQ(askObjectAlias("X"), "");
    drive([](QWidget& w) {
        EXPECT_EQ(findControl<EditBox>(w, "编辑框1")->text(), "");
        type(w, "编辑框1", " 别名 ");
        enter(w, "编辑框1");
    });
    EXPECT_STREQ(askObjectAlias(nullptr), " 别名 ");
    drive([](QWidget& w) { click(w, "关闭"); });
    EXPECT_STREQ(askObjectAlias("Y"), "Y");
}

TEST_F(LabelaidTest, SeparatorChoices) {
    struct Case {
        int index;
        QString typed;
        const char* expected;
    } cases[] = {{0, "", ""}, {1, "", " "}, {2, "x", "/"}, {3, "", ","}, {4, "", ""}, {4, "||", "||"}};
    for (const Case& c : cases) {
        drive([&](QWidget& w) {
            findControl<ComboBox>(w, "组合框1")->setCurrentIndex(c.index);
            type(w, "编辑框1", c.typed);
            click(w, "按钮1");
        });
        EXPECT_EQ(std::string(chooseExportSeparator()), c.expected) << c.index;
    }
}

// After "," is chosen, a window close request and Escape both leave the window open, and Enter
// under choice 2 does not accept either. The close button then gives back the previous ",", while
// Enter under choice 4 gives the typed ";".
TEST_F(LabelaidTest, SeparatorCloseKeepsThePreviousAndSystemCloseIsRefused) {
    drive([](QWidget& w) {
        findControl<ComboBox>(w, "组合框1")->setCurrentIndex(3);
        click(w, "按钮1");
    });
    const char* first = chooseExportSeparator();
    EXPECT_STREQ(first, ",");
    drive([](QWidget& w) {
        w.close();
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        // Enter with choice 2 does nothing.
        findControl<ComboBox>(w, "组合框1")->setCurrentIndex(2);
        type(w, "编辑框1", ";");
        enter(w, "编辑框1");
        EXPECT_TRUE(w.isVisible());
        click(w, "关闭");
    });
    EXPECT_STREQ(chooseExportSeparator(), ",");
    drive([](QWidget& w) {
        findControl<ComboBox>(w, "组合框1")->setCurrentIndex(4);
        type(w, "编辑框1", ";");
        enter(w, "编辑框1");
    });
    EXPECT_STREQ(chooseExportSeparator(), ";");
}

// Before any write the file is Missing, and the installed file holds no password. The verifier and
// the file bytes never contain the plain password. Matching is case-sensitive, and an empty answer
// does not match. Flipping the lowest bit of the middle byte turns the file Damaged.
TEST_F(LabelaidTest, PasswordFileHoldsAVerifierAndRefusesTampering) {
    EXPECT_EQ(checkLoginPasswordFile().status, LoginFileStatus::Missing);
    ASSERT_TRUE(writeInstalledLoginPasswordFile());
    LoginFileCheck check = checkLoginPasswordFile();
    ASSERT_EQ(check.status, LoginFileStatus::Good);
    EXPECT_FALSE(check.hasPassword());

    ASSERT_TRUE(writeLoginPasswordFile("Geheim-42"));
    check = checkLoginPasswordFile();
    ASSERT_EQ(check.status, LoginFileStatus::Good);
    EXPECT_EQ(check.verifier.find("Geheim"), std::string::npos);
    EXPECT_EQ(fileBytes().find("Geheim"), std::string::npos);
    EXPECT_TRUE(loginPasswordMatches(check.verifier, "Geheim-42"));
    EXPECT_FALSE(loginPasswordMatches(check.verifier, "geheim-42"));
    EXPECT_FALSE(loginPasswordMatches(check.verifier, ""));

    std::string bytes = fileBytes();
    bytes[bytes.size() / 2] ^= 1;
    QFile f(QString::fromStdString(loginPasswordFilePath()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    EXPECT_EQ(checkLoginPasswordFile().status, LoginFileStatus::Damaged);
}

TEST_F(LabelaidTest, AVerifierWithForgedCostsMakesTheFileDamaged) {
    ASSERT_TRUE(writeLoginPasswordFile("Pw"));
    const std::string path = loginPasswordFilePath();
    std::string first, filler, verifier;
    std::vector<uint8_t> marker;
    {
        TypedValueFile in;
        ASSERT_TRUE(in.openForReading(path, filePassword(FilePassword::LoginFile), kLoginFileStrength));
        ASSERT_TRUE(in.readValues(first, marker, filler, verifier));
    }
    // ours runs from the cost field to the end of the verifier. Its first '$' after position 0
    // begins the salt, so each forged verifier keeps the real salt and hash and swaps in only new
    // costs.
    const std::string ours = verifier.substr(verifier.find("$m="));
    // The costs a checked answer would spend: memory, passes, lanes.
    for (const char* costs :
         {"$m=4194304,t=2,p=1", "$m=65536,t=100000,p=1", "$m=65536,t=2,p=64", "$m=8,t=1,p=1"}) {
        const std::string forged = "$argon2id$v=19" + std::string(costs) + ours.substr(ours.find('$', 1));
        TypedValueFile out;
        ASSERT_TRUE(out.create(path, filePassword(FilePassword::LoginFile), kLoginFileStrength));
        ASSERT_TRUE(out.writeValues(first, marker, filler, forged));
        ASSERT_TRUE(out.close());
        const LoginFileCheck check = checkLoginPasswordFile();
        EXPECT_EQ(check.status, LoginFileStatus::Damaged) << costs;
        EXPECT_FALSE(loginPasswordMatches(forged, "Pw")) << costs;
    }
    // The untouched verifier still matches, so each forged file was refused for its costs alone.
    EXPECT_TRUE(loginPasswordMatches(verifier, "Pw"));
}

// A file without a password grants access with either flag and shows no prompt. With a password,
// flag 0 refuses without asking. Flag 1 asks with hidden input: a wrong answer and then the right
// one grant, after one wait of 1. Two wrong answers and then a cancel refuse, and add waits 1 and
// 2.
TEST_F(LabelaidTest, AskGrantsWithoutPasswordAndAsksOnlyWhenTold) {
    ASSERT_TRUE(writeInstalledLoginPasswordFile());
    EXPECT_EQ(askLoginPassword(0), 1);
    EXPECT_EQ(askLoginPassword(1), 1);
    EXPECT_TRUE(scripted_.shown().empty());

    ASSERT_TRUE(writeLoginPasswordFile("Pw"));
    EXPECT_EQ(askLoginPassword(0), 0);
    EXPECT_TRUE(scripted_.shown().empty());

    scripted_.answerInput("pw").answerInput("Pw");
    EXPECT_EQ(askLoginPassword(1), 1);
    ASSERT_EQ(scripted_.shown().size(), 2u);
    EXPECT_TRUE(scripted_.shown()[0].hidden);
    EXPECT_EQ(scripted_.shown()[0].title, "请输入登录密码：");
    EXPECT_EQ(waits_, std::vector<int>{1});

    scripted_.answerInput("x").answerInput("y").answerInput(std::nullopt);
    EXPECT_EQ(askLoginPassword(1), 0);
    EXPECT_EQ(waits_, (std::vector<int>{1, 1, 2}));
}

// With no file at all, the routine shows one message, calls the end hook with status 1 and answers
// 0.
TEST_F(LabelaidTest, AskWithMissingFileReportsAndEndsWithFailure) {
    EXPECT_EQ(askLoginPassword(1), 0);
    EXPECT_EQ(scripted_.messages(), std::vector<std::string>{"系统文件丢失，请重新安装程序！"});
    EXPECT_EQ(endStatus_, 1);
}

// On an installed file the old-password box is disabled. A mismatch between the two new boxes
// keeps the window open. The second pass needs the old password, and leaving both new boxes empty
// removes the password; the other picture button answers 0.
TEST_F(LabelaidTest, SetPasswordWindow) {
    ASSERT_TRUE(writeInstalledLoginPasswordFile());
    drive([](QWidget& w) {
        EXPECT_FALSE(findControl<EditBox>(w, "编辑框1")->isEnabled());
        EXPECT_EQ(findControl<EditBox>(w, "编辑框2")->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(findControl<QCheckBox>(w, "选择框1")->isChecked());
        type(w, "编辑框2", "Abc");
        type(w, "编辑框3", "Abd");
        click(w, "图形按钮1");  // mismatch: stays open
        EXPECT_TRUE(w.isVisible());
        type(w, "编辑框3", "Abc");
        findControl<QCheckBox>(w, "选择框1")->setChecked(false);
        click(w, "图形按钮1");
    });
    EXPECT_EQ(setLoginPassword(), 1);
    EXPECT_EQ(scripted_.messages(),
              (std::vector<std::string>{"口令校验错误，请重新输入！", "口令设置成功！"}));
    EXPECT_EQ(readSetting("Loginpass", "Loginwin", "1"), "0");
    EXPECT_TRUE(loginPasswordMatches(checkLoginPasswordFile().verifier, "Abc"));

    scripted_.clear();
    drive([](QWidget& w) {
        EXPECT_TRUE(findControl<EditBox>(w, "编辑框1")->isEnabled());
        EXPECT_FALSE(findControl<QCheckBox>(w, "选择框1")->isChecked());
        type(w, "编辑框1", "abc");
        click(w, "图形按钮1");  // wrong old password
        EXPECT_TRUE(w.isVisible());
        type(w, "编辑框1", "Abc");
        click(w, "图形按钮1");  // both new boxes empty: the password goes
    });
    EXPECT_EQ(setLoginPassword(), 1);
    EXPECT_EQ(scripted_.messages(), (std::vector<std::string>{"原口令输入错误！", "口令设置成功！"}));
    EXPECT_FALSE(checkLoginPasswordFile().hasPassword());

    drive([](QWidget& w) { click(w, "图形按钮2"); });
    EXPECT_EQ(setLoginPassword(), 0);
}

// Bytes that do not open as the typed file make the routine answer -1 with one message, before any
// window opens.
TEST_F(LabelaidTest, SetPasswordWithDamagedFileAnswersMinusOne) {
    QFile f(QString::fromStdString(loginPasswordFilePath()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("QXWTNB but not enciphered");
    f.close();
    bool opened = false;
    drive([&](QWidget&) { opened = true; });
    EXPECT_EQ(setLoginPassword(), -1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(scripted_.messages(), std::vector<std::string>{"系统文件错误，请联系我们！"});
}

// The four named entry points must resolve from the library. A C++ function, looked up by its
// mangled name for pelvanto::askObjectAlias(const char*), must not be exported.
TEST(LabelaidLibrary, LoadsByPathAndHidesItsInsides) {
    const std::string path = std::string(PELVANTO_PROGRAM_DIR) + "/liblabelaid.so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const char* name : {"导出字段文本设置", "设置标签对象别名", "设置系统登录密码", "输入系统登录密码"})
        EXPECT_NE(dlsym(handle, name), nullptr) << name;
    EXPECT_EQ(dlsym(handle, "_ZN8pelvanto14askObjectAliasEPKc"), nullptr);
    dlclose(handle);
}

}  // namespace
}  // namespace pelvanto
