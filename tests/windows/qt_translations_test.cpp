// Qt's own texts follow the interface language: Simplified Chinese without
// the translation switch or its pack, Traditional Chinese with the Cht pack,
// Qt's English with the Csy pack.
#include "windows/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <filesystem>

#include "platform/ini_file.h"
#include "platform/program_home.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

TEST(QtTranslations, LocaleOfTheInterfaceLanguage) {
    struct Case {
        InterfaceLanguage interface;
        const char* locale;
    };
    const Case cases[] = {
        {{false, 0, false}, "zh_CN"},  // no switch: the built-in texts
        {{false, 2, false}, "zh_CN"}, {{true, 0, true}, "zh_CN"},
        {{true, 1, true}, "zh_TW"},   {{true, 2, true}, ""},        // English: Qt's own texts
        {{true, 2, false}, "zh_CN"},                                // no English pack: the built-in texts
        {{true, 1, false}, "zh_CN"},  {{true, 7, false}, "zh_CN"},  // a language no pack answers
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtTranslationLocale(c.interface), c.locale)
            << c.interface.switchPresent << " " << c.interface.language << " " << c.interface.packPresent;
}

// A program folder with the translation switch and the language packs of the build.
class QtTranslationsInProgram : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::string savedHome;

    void SetUp() override {
        if (const char* home = std::getenv("PELVANTO_HOME")) savedHome = home;
        setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    }
    void TearDown() override {
        // Back to Qt's untranslated texts for the other tests.
        linkPacks();
        writeSetting("Otherset", "language", "2");
        installQtTranslations();
        setInstalledProgramFolder({});
        if (savedHome.empty())
            unsetenv("PELVANTO_HOME");
        else
            setenv("PELVANTO_HOME", savedHome.c_str(), 1);
    }
    // The build's program folder as the installed one: the switch and the packs.
    void linkPacks() { setInstalledProgramFolder(PELVANTO_PROGRAM_DIR); }
    static std::string cancel() {
        return QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString();
    }
};

TEST_F(QtTranslationsInProgram, QtsDialogsSpeakTheInterfaceLanguage) {
    // Without the switch the program speaks Simplified Chinese.
    ASSERT_TRUE(installQtTranslations());
    EXPECT_EQ(cancel(), "取消");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), "打印");

    linkPacks();
    writeSetting("Otherset", "language", "1");
    ASSERT_TRUE(installQtTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), "列印");

    writeSetting("Otherset", "language", "2");
    ASSERT_TRUE(installQtTranslations());
    EXPECT_EQ(cancel(), "Cancel");
}

}  // namespace
}  // namespace pelvanto
