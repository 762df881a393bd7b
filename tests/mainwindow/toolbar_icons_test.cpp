// The toolbar pictures: one SVG per command of the six strips, drawn on the
// 24 x 24 grid, legible at 16 and 24 pixels and at twice the density; the
// desktop theme's icon where the theme names the action, ours otherwise; the
// settings strip's font box with the stored face; the splash window.
#include "mainwindow/toolbar_icons.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <set>

#include "main_window_fixture.h"
#include "mainwindow/about/about_window.h"
#include "mainwindow/about/splash_window.h"
#include "mainwindow/toolbar_strips.h"
#include "properties/panel_host.h"

namespace pelvanto {
namespace {

// Pixels a picture covers, and how many colours it uses.
struct Coverage {
    int covered = 0;
    size_t colours = 0;
};
Coverage coverageOf(const QImage& image) {
    Coverage c;
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 0) {
                ++c.covered;
                colours.insert(p);
            }
        }
    c.colours = colours.size();
    return c;
}

TEST(ToolbarIcons, EveryButtonOfTheSixStripsHasAPictureOfItsOwn) {
    std::set<std::string> all;
    int buttons = 0;
    for (const StripDefinition& strip : toolbarStrips()) {
        std::set<std::string> inStrip;
        for (const ToolbarButtonDefinition& b : strip.buttons) {
            if (b.separator()) continue;
            ++buttons;
            const std::string where = strip.toolbar + " " + b.tip;
            const CommandIconName name = commandIconName(b.command, b.argument);
            ASSERT_FALSE(name.picture.empty()) << where;
            EXPECT_TRUE(inStrip.insert(name.picture).second) << where << " repeats " << name.picture;
            all.insert(name.picture);

            const QString file = QString::fromStdString(":/icons/" + name.picture + ".svg");
            ASSERT_TRUE(QFile::exists(file)) << where;
            QSvgRenderer svg(file);
            ASSERT_TRUE(svg.isValid()) << where;
            EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 24, 24)) << where;

            const QIcon icon = ownCommandIcon(b.command, b.argument);
            for (const auto& [size, ratio] : {std::pair{16, 1.0}, {24, 1.0}, {16, 2.0}}) {
                const QImage image = icon.pixmap(QSize(size, size), ratio).toImage();
                ASSERT_EQ(image.width(), static_cast<int>(size * ratio)) << where;
                const Coverage c = coverageOf(image);
                // A drawing, not an empty or a solid square.
                EXPECT_GT(c.covered, image.width() * image.height() / 10) << where << " at " << size;
                EXPECT_LT(c.covered, image.width() * image.height()) << where << " at " << size;
            }
        }
    }
    EXPECT_EQ(buttons, 62);
    // The text alignment of the settings strip is not the object alignment.
    EXPECT_EQ(all.size(), 62u);
    EXPECT_TRUE(commandIconName("noSuchCommand", 0).picture.empty());
    EXPECT_TRUE(commandIcon("noSuchCommand", 0).isNull());
    // A number the strip does not carry has no picture (not tool 0's).
    EXPECT_TRUE(commandIconName("objectToolbarClicked", 13).picture.empty());
    EXPECT_TRUE(commandIconName("onFormatToolbarClick", 6).picture.empty());
    EXPECT_FALSE(programIcon().pixmap(48, 48).isNull());
}

// A theme "pvtest" with one icon, document-new, in a scratch folder.
class ThemeIcons : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString savedName = QIcon::themeName();
    QStringList savedPaths = QIcon::themeSearchPaths();

    void SetUp() override {
        QDir(dir.path()).mkpath("pvtest/16x16/actions");
        QFile index(dir.path() + "/pvtest/index.theme");
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=pvtest\nDirectories=16x16/actions\n\n"
            "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        index.close();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(dir.path() + "/pvtest/16x16/actions/document-new.png"));
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName("pvtest");
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedName);
    }
};

TEST_F(ThemeIcons, TheDesktopThemeNamesTheCommonActionsOursIsTheFallback) {
    struct Case {
        const char* command;
        int argument;
        const char* theme;  // "" for a command the theme has no name for
    };
    const Case cases[] = {
        {"createNewLabel", 0, "document-new"},
        {"openLabelWithDialog", 0, "document-open"},
        {"saveCurrentLabel", 1, "document-save"},
        {"cutSelection", 0, "edit-cut"},
        {"copySelection", 0, "edit-copy"},
        {"pasteClipboard", 0, "edit-paste"},
        {"stepUndoHistory", -1, "edit-undo"},
        {"stepUndoHistory", 1, "edit-redo"},
        {"cmdZoomIn", 0, "zoom-in"},
        {"zoomOutStep", 0, "zoom-out"},
        {"cmdZoomFit", 0, "zoom-fit-best"},
        {"resetZoomTo100", 0, "zoom-original"},
        {"onSettingsToolbarClick", 0, "format-text-bold"},
        {"onSettingsToolbarClick", 6, "format-justify-right"},
        {"cmdPrint", 0, "document-print"},
        {"openPrintPreview", 0, "document-print-preview"},
        {"cmdPrintSetup", 0, "document-page-setup"},
        {"duplicateLastObjectOfCurrentType", 0, ""},
        {"objectToolbarClicked", 1, ""},
        {"onFormatToolbarClick", 0, ""},
        {"setSelectionFlag", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(commandIconName(c.command, c.argument).theme, c.theme) << c.command;

    // The theme has document-new: its picture is shown.
    const QImage themed = commandIcon("createNewLabel", 0).pixmap(16, 16).toImage();
    EXPECT_EQ(themed.pixel(8, 8), QColor(Qt::red).rgb());
    // It has no document-open: ours is.
    EXPECT_EQ(commandIcon("openLabelWithDialog", 0).pixmap(16, 16).toImage(),
              ownCommandIcon("openLabelWithDialog", 0).pixmap(16, 16).toImage());
}

using ToolbarButtons = test::MainWindowTest;

TEST_F(ToolbarButtons, ShowTheCommandsPicturesNotLetters) {
    start();
    for (const StripDefinition& strip : toolbarStrips())
        for (size_t i = 0; i < strip.buttons.size(); ++i) {
            const ToolbarButtonDefinition& b = strip.buttons[i];
            if (b.separator()) continue;
            QAction* a = w().toolbarButton(strip.toolbar, static_cast<int>(i));
            ASSERT_NE(a, nullptr) << strip.toolbar << " " << i;
            EXPECT_TRUE(a->text().isEmpty() || a->text() == a->toolTip()) << b.tip;
            EXPECT_EQ(a->icon().pixmap(16, 16).toImage(),
                      commandIcon(b.command, b.argument).pixmap(16, 16).toImage())
                << b.tip;
        }
}

TEST_F(ToolbarButtons, TheSettingsStripsFontBoxShowsTheStoredFace) {
    start();
    auto* font = w().control<QLineEdit>("排列工具字体编辑框");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->text(), "Arial,9");
    panelHost().showArrangeFont("宋体,12");
    EXPECT_EQ(font->text(), QString::fromUtf8("宋体,12"));
}

TEST(SplashWindow, ShowsTheProductAndTheVersion) {
    EXPECT_EQ(splashProductLine(), "条码标签设计打印系统");
    EXPECT_EQ(splashVersionText(), "V" + programVersion());
    const std::unique_ptr<QWidget> splash = makeSplashWindow();
    EXPECT_EQ(splash->objectName(), "SplashWindow");
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    // In the middle of the screen, whoever places windows.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((splash->geometry().center() - free.center()).manhattanLength(), 1);
    const QImage picture = splash->grab().toImage();
    ASSERT_EQ(picture.size(), QSize(420, 240));
    // Not a bare box: the name, the icon and the band draw in several colours.
    EXPECT_GT(coverageOf(picture).colours, 50u);
}

}  // namespace
}  // namespace pelvanto
