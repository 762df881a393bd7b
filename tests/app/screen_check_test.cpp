// The designer needs a screen; the command-line print forms run without one.
#include "app/screen_check.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace pelvanto {
namespace {

TEST(ScreenCheck, OnlyTheDesignerWithoutAScreenIsRefused) {
    const ScreenEnvironment none;
    struct Case {
        std::vector<std::string> args;
        ScreenEnvironment screen;
        bool refused;
    } cases[] = {
        {{}, none, true},
        {{"label.kvx"}, none, true},
        {{"bd/", "label.kvx"}, none, true},
        {{"PP/", "label.kvx"}, none, true},
        {{"pp/", "label.kvx"}, none, false},
        {{"zd/", "label.kvx", "条形码1//A"}, none, false},
        {{"pp/"}, none, false},  // a wrong count is the print form's own usage message
        {{}, {":0", "", ""}, false},
        {{"label.kvx"}, {"", "wayland-0", ""}, false},
        {{}, {"", "", "offscreen"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(designerLacksScreen(c.args, c.screen), c.refused)
            << (c.args.empty() ? "(no argument)" : c.args[0]);
}

// The settings' language, or none (Simplified Chinese), in a program folder of its own.
void writeLanguage(const QTemporaryDir& home, const char* language) {
    if (!language) return;
    QFile settings(home.filePath("Pvsystem.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QByteArray("[Otherset]\nlanguage=") + language + "\n");
}

// Every line of standard error begins with the program's name.
void expectEveryLineNamesTheProgram(const std::string& said) {
    size_t start = 0;
    while (start < said.size()) {
        const size_t end = said.find('\n', start);
        const std::string line =
            said.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_EQ(line.rfind("pelvanto: ", 0), 0u) << line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// In the language of the settings, every line beginning "pelvanto: ".
TEST(ScreenCheck, DesignerWithoutAScreenEndsAtOnce) {
    struct Language {
        const char* setting;
        const char* says;
    } languages[] = {{nullptr, "pelvanto: 设计器需要屏幕，但没有屏幕"},
                     {"1", "pelvanto: 設計器需要螢幕，但沒有螢幕"},
                     {"2", "pelvanto: the designer needs a screen, and there is none"}};
    for (const Language& language : languages) {
        for (const QStringList& args : {QStringList{}, QStringList{"bd/", "label.kvx"}}) {
            SCOPED_TRACE(args.join(' ').toStdString() + ", language " +
                         (language.setting ? language.setting : "unset"));
            QTemporaryDir home;
            writeLanguage(home, language.setting);
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
            env.insert("PELVANTO_HOME", home.path());
            // No start window, no wait: one that waited would not end within
            // the test's generous wait.
            env.insert("PELVANTO_SPLASH_MS", "3600000");
            p.setProcessEnvironment(env);
            p.start(PELVANTO_PROGRAM_DIR "/pelvanto", args);
            const bool ended = p.waitForFinished(120000);
            if (!ended) {
                p.kill();
                p.waitForFinished(-1);
            }
            ASSERT_TRUE(ended) << "it did not end";
            EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
            EXPECT_NE(p.exitCode(), 0);
            const std::string said = p.readAllStandardError().toStdString();
            EXPECT_EQ(said.rfind(language.says, 0), 0u) << said;
            EXPECT_NE(said.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << said;
            expectEveryLineNamesTheProgram(said);
        }
    }
}

// A switch with a missing or an extra argument (a script's empty $LABEL)
// ends at once with the usage and the status of a wrong call, with or
// without a screen, in the language of the settings; it never starts the
// designer. The start window's wait is set far beyond the test's wait, so a
// call that got as far as the start window would not end within it.
TEST(ScreenCheck, AWrongCallEndsAtOnceWithTheUsage) {
    const QStringList calls[] = {{"pp/"},
                                 {"zd/"},
                                 {"bd/"},
                                 {"pp/", "a.kvx", "b"},
                                 {"pp/", "a.kvx", "b", "c"},
                                 {"bd/", "a.txt", "b"},
                                 {"zd/", "a.kvx", "v", "o", "x"},
                                 {"pp/", "a", "b", "c", "d", "e", "f"},
                                 {"zd/", "a", "b", "c", "d", "e", "f", "g"},
                                 {"1", "2", "3", "4", "5"}};
    struct Language {
        const char* setting;
        const char* usage;
    } languages[] = {{nullptr, "用法：pelvanto"},
                     {"1", "用法：pelvanto [標籤檔案.kvx]"},
                     {"2", "usage: pelvanto [LABEL.kvx]"}};
    for (const bool screen : {true, false}) {
        for (const Language& language : languages) {
            QTemporaryDir home;
            writeLanguage(home, language.setting);
            for (const QStringList& args : calls) {
                SCOPED_TRACE(args.join(' ').toStdString() + (screen ? ", offscreen" : ", no screen") +
                             ", language " + (language.setting ? language.setting : "unset"));
                QProcess p;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
                if (screen) env.insert("QT_QPA_PLATFORM", "offscreen");
                env.insert("PELVANTO_HOME", home.path());
                env.insert("PELVANTO_SPLASH_MS", "3600000");
                p.setProcessEnvironment(env);
                p.start(PELVANTO_PROGRAM_DIR "/pelvanto", args);
                if (!p.waitForFinished(120000)) {
                    p.kill();
                    p.waitForFinished(-1);
                    ADD_FAILURE() << "it did not end";
                    return;  // the others would wait as long
                }
                EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(p.exitCode(), 64);
                const std::string said = p.readAllStandardError().toStdString();
                EXPECT_EQ(said.rfind("pelvanto: ", 0), 0u) << said;
                EXPECT_NE(said.find(language.usage), std::string::npos) << said;
                for (const char* form : {"pelvanto pp/ ", "pelvanto zd/ ", "pelvanto bd/ "})
                    EXPECT_NE(said.find(form), std::string::npos) << said;
                EXPECT_EQ(said.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << said;
            }
        }
    }
}

}  // namespace
}  // namespace pelvanto
