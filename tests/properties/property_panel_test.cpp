// The property panel on a stand-in for the main window's dock: each shape
// page shows the selected object and edits it live, one undo step per
// commit; a locked object ignores every edit but the lock list.
#include "properties/property_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "panel_dock.h"
#include "platform/prompts.h"
#include "properties/colour_picker_access.h"
#include "properties/panel_host.h"
#include "properties/panel_page.h"
#include "properties/paragraph_page.h"
#include "properties/picture_file.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

using test::Dock;
using test::selectNew;

// One row per shape page: its number, its kind and the names of the boxes
// the test drives.
struct PageCase {
    int page;
    // The code passed to showPropertyPanelForType; in this table each is 10000000 plus the page
    // number times 10000, so page 5 is 10050000.
    int32_t type;
    const char* name;
    const char* width;
    const char* left;
    const char* locked;
};
// Box names differ from page to page, so each row names its own name, width, left-edge and lock
// controls.
const PageCase kPages[] = {
    {2, 10020000, "直线属性编辑框4", "直线属性编辑框1", "直线属性编辑框6", "直线属性组合框3"},
    {3, 10030000, "曲线属性编辑框5", "曲线属性编辑框1", "曲线属性编辑框7", "曲线属性组合框3"},
    {4, 10040000, "圆形属性编辑框3", "圆形属性编辑框1", "圆形属性编辑框6", "圆形属性组合框4"},
    {5, 10050000, "矩形属性编辑框5", "矩形属性编辑框1", "矩形属性编辑框7", "矩形属性组合框5"},
    {6, 10060000, "菱形属性编辑框3", "菱形属性编辑框1", "菱形属性编辑框6", "菱形属性组合框4"},
    {7, 10070000, "多边形属性编辑框3", "多边形属性编辑框1", "多边形属性编辑框6", "多边形属性组合框4"},
    {8, 10080000, "填充矩形属性编辑框3", "填充矩形属性编辑框1", "填充矩形属性编辑框5", "填充矩形属性组合框3"},
};

template <class T>
void selectKind() {
    // Corners are given right-to-left: x 30 to 10 gives a width of 20 and a left edge of 10, which
    // the test expects as "20.00" and "10.00".
    selectNew<T>(30, 5, 10, 20);
}
// Maps a page number from kPages to the kind shown on that page; any other number selects nothing.
void selectForPage(int page) {
    switch (page) {
        case 2:
            selectKind<LineObject>();
            break;
        case 3:
            selectKind<CurveObject>();
            break;
        case 4:
            selectKind<CircleObject>();
            break;
        case 5:
            selectKind<RectangleObject>();
            break;
        case 6:
            selectKind<DiamondObject>();
            break;
        case 7:
            selectKind<PolygonObject>();
            break;
        case 8:
            selectKind<FilledRectangleObject>();
            break;
    }
}

template <class F>
void withCurrent(int32_t type, F&& f) {
    // Hands f the first object of the list chosen by the type code, so one generic lambda checks
    // any shape kind.
    withObjectList(program().currentDocument, type, [&](auto& list) { f(list.at(0)); });
}

TEST(PropertyPanel, EveryShapePageEditsTheSelectedObject) {
    // Each row builds its own Dock, so undo history, redraw count and nudges start fresh for every
    // page.
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.page);
        Dock dock;
        selectForPage(c.page);
        showPropertyPanelForType(c.type);
        // The tab index equals the page number.
        EXPECT_EQ(propertyPanel()->tabs().currentIndex(), c.page);
        PanelPage& page = dock.page(c.page);
        EXPECT_EQ(page.control<EditBox>(c.width)->text(), "20.00");
        EXPECT_EQ(page.control<EditBox>(c.left)->text(), "10.00");
        // The panel's size boxes point at the width box of the page being shown.
        EXPECT_EQ(propertyPanel()->sizeBoxes().first, page.control<EditBox>(c.width));

        const int steps = dock.undoSteps();
        // The second Enter finds the text unchanged, so only the first adds a step.
        dock.type(page.control<EditBox>(c.name), "renamed", true);
        EXPECT_EQ(dock.undoSteps(), steps + 1) << "Enter twice commits once";
        withCurrent(c.type, [](auto& o) { EXPECT_EQ(o.name, "renamed"); });

        const int redraws = dock.redraws;
        // Width 40 with the left edge x2 = 10 kept moves x1 from 30 to 10 + 40 = 50, as one step
        // and one redraw.
        dock.type(page.control<EditBox>(c.width), "40");
        EXPECT_EQ(dock.undoSteps(), steps + 2);
        EXPECT_EQ(dock.redraws, redraws + 1);
        withCurrent(c.type, [](auto& o) {
            EXPECT_EQ(o.width, 40);
            EXPECT_EQ(o.x1, 50) << "x1 is the right edge here, the left edge x2 stays";
            EXPECT_EQ(o.x2, 10);
        });

        // Left 12.3 is shown with two decimals, and the selection is nudged by (12.3 − 10) × 100 =
        // 230 across and 0 down, through the dock's ×100 mapping.
        dock.type(page.control<EditBox>(c.left), "12.3");
        EXPECT_EQ(page.control<EditBox>(c.left)->text(), "12.30");
        ASSERT_FALSE(dock.nudges.empty());
        EXPECT_EQ(dock.nudges.back(), (std::pair{230, 0}));

        // Entering and leaving without typing stores nothing.
        auto* width = page.control<EditBox>(c.width);
        // Focus entering and leaving the width box without typing must not add a step.
        width->setFocus();
        dock.canvas->setFocus();
        EXPECT_EQ(dock.undoSteps(), steps + 2);

        // Locked: every edit is ignored, only the lock list acts.
        dock.choose(page.control<ComboBox>(c.locked), 0);
        EXPECT_EQ(dock.undoSteps(), steps + 3);
        // Both edits on a locked object are ignored: no step, and width and name keep their
        // earlier values.
        dock.type(page.control<EditBox>(c.width), "7");
        dock.type(page.control<EditBox>(c.name), "other");
        EXPECT_EQ(dock.undoSteps(), steps + 3);
        withCurrent(c.type, [](auto& o) {
            EXPECT_TRUE(o.locked);
            EXPECT_EQ(o.width, 40);
            EXPECT_EQ(o.name, "renamed");
        });
        // Index 1 unlocks the object again.
        dock.choose(page.control<ComboBox>(c.locked), 1);
        withCurrent(c.type, [](auto& o) { EXPECT_FALSE(o.locked); });
    }
}

TEST(PropertyPanel, LineTrioPixelsClampAndStyle) {
    Dock dock;
    // The width box shows pixels: the line width 40 that selectNew sets shows as "2".
    selectNew<LineObject>(0, 0, 10, 0);
    showPropertyPanelForType(10020000);
    PanelPage& page = dock.page(2);
    auto* width = page.control<EditBox>("直线属性编辑框3");
    EXPECT_EQ(width->text(), "2");
    // The stored values for 3, 10 and 1 pixels are 79, 265 and 26; 12 is clamped to 10 before it
    // is stored.
    dock.type(width, "3");
    EXPECT_EQ(program().currentDocument.lines[0].lineWidth, 79);
    dock.type(width, "12");
    EXPECT_EQ(width->text(), "10");
    EXPECT_EQ(program().lineDefaults.lineWidth, 265);
    width->setFocus();
    // Spinning up from the maximum 10 wraps round to 1.
    width->spin(1);
    EXPECT_EQ(width->text(), "1") << "up from 10 wraps to 1";
    EXPECT_EQ(program().lineDefaults.lineWidth, 26);
    // Line style 3 disables the width box.
    dock.choose(page.control<ComboBox>("直线属性组合框1"), 3);
    EXPECT_FALSE(width->isEnabled());
    EXPECT_EQ(program().currentDocument.lines[0].lineStyle, 3);
    const int steps = dock.undoSteps();
    // A colour chosen in the picker is stored on the line and commits exactly one step.
    choosePickerColour(page.control("直线属性颜色选择器1"), 0x0000ff);
    EXPECT_EQ(program().currentDocument.lines[0].lineColour, 0x0000ff);
    EXPECT_EQ(dock.undoSteps(), steps + 1);
}

TEST(PropertyPanel, FillTrioAndPatternCompanion) {
    Dock dock;
    selectNew<CircleObject>(0, 0, 10, 10);
    showPropertyPanelForType(10040000);
    PanelPage& page = dock.page(4);
    // selectNew sets fill pattern 1, which the list shows as its first entry "0.无底纹", and the
    // pattern's colour picker stays off.
    EXPECT_FALSE(page.control("圆形属性颜色选择器3")->isEnabled());
    EXPECT_EQ(page.control<QComboBox>("圆形属性组合框2")->currentText(), "0.无底纹");
    // List entry 54 stores pattern 55, one more than the index, and turns the pattern's colour
    // picker on.
    dock.choose(page.control<ComboBox>("圆形属性组合框2"), 54);
    EXPECT_EQ(program().currentDocument.circles[0].fillPattern, 55);
    EXPECT_TRUE(page.control("圆形属性颜色选择器3")->isEnabled());
}

TEST(PropertyPanel, CaptionsTranslateOnceAndHiddenSkipsTheRedraw) {
    Dock dock;
    selectNew<RectangleObject>(0, 0, 10, 10);
    // Page 5's captions are translated the first time the page is shown, and the flag records it.
    EXPECT_FALSE(program().propertyPageState.captionsTranslated[5]);
    showPropertyPanelForType(10050000);
    EXPECT_TRUE(program().propertyPageState.captionsTranslated[5]);
    EXPECT_EQ(dock.page(5).control<QLabel>("矩形属性标签5")->text(), "  圆角大小");
    // With the defaults marked hidden, a width edit is stored but no drawing change is counted.
    program().rectangleDefaults.hidden = true;
    const int redraws = dock.redraws;
    dock.type(dock.page(5).control<EditBox>("矩形属性编辑框1"), "33");
    EXPECT_EQ(dock.redraws, redraws);
    EXPECT_EQ(program().currentDocument.rectangles[0].width, 33);
}

// The corner-size caption stands indented under "圆角矩形" in each pack the
// program ships: the blanks are the row's, not the pack's text.
TEST(PropertyPanel, CornerSizeCaptionIsIndentedInEveryPack) {
    // The home folder variable is saved so each case can restore it, or unset it when it was not
    // set.
    const char* saved = std::getenv("PELVANTO_HOME");
    const std::string savedHome = saved ? saved : "";
    struct Case {
        const char* language;
        const char* caption;
    };
    for (const Case& c : {Case{"0", "  圆角大小"}, Case{"1", "  圓角大小"}, Case{"2", "  Corner size"}}) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        // Each case writes its own settings file into a fresh home folder, naming the interface
        // language to load.
        std::ofstream(home.filePath("Pvsystem.ini").toStdString())
            << "[Otherset]\nlanguage=" << c.language << "\n";
        ::setenv("PELVANTO_HOME", qPrintable(home.path()), 1);
        // The language is reloaded before the Dock builds the panel, so its captions come from
        // that pack.
        reloadInterfaceLanguage();
        {
            // The Dock lives in its own block so its destructor removes the panel before the
            // environment is put back.
            Dock dock;
            selectNew<RectangleObject>(0, 0, 10, 10);
            showPropertyPanelForType(10050000);
            EXPECT_EQ(dock.page(5).control<QLabel>("矩形属性标签5")->text().toStdString(), c.caption)
                << "language " << c.language;
        }
        // Restoring and reloading keep the chosen language from reaching later tests.
        if (saved)
            ::setenv("PELVANTO_HOME", savedHome.c_str(), 1);
        else
            ::unsetenv("PELVANTO_HOME");
        reloadInterfaceLanguage();
    }
}

TEST(PropertyPanel, WithoutCurrentObjectOnlyTheDefaultsChange) {
    Dock dock;
    selectNew<LineObject>(0, 0, 10, 0);
    // Index 5 names no object in a one-line document, so an edit reaches only the line defaults.
    program().currentObjectIndex = 5;
    showPropertyPanelForType(10020000);
    dock.type(dock.page(2).control<EditBox>("直线属性编辑框1"), "25");
    EXPECT_EQ(program().lineDefaults.width, 25);
    EXPECT_EQ(program().currentDocument.lines[0].width, 10);
}

// Each page's panel ends as tall as the page where the page scrolls, as the
// panel's view where it does not; shown again (as every edit of the object
// shows it), nothing of the dock is moved, resized, hidden or shown, which
// would draw the whole panel again.
TEST(PropertyPanel, APageShownAgainLeavesTheDockAsItStands) {
    // Counts move, resize, show and hide events on every watched object and returns false, so the
    // events still reach their widgets.
    struct Watch : QObject {
        int changes = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            const QEvent::Type t = e->type();
            changes += t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide;
            return false;
        }
    };
    Dock dock;
    selectNew<BarcodeObject>(0, 0, 10, 10);
    bool scrolled = false, fitted = false;
    // 10010000 comes twice and 10000000 is the label page, so pages are shown, left and shown
    // again.
    for (const int32_t type : {10010000, 10020000, 10050000, 10010000, 10000000}) {
        showPropertyPanelForType(type);
        const int n = propertyPanel()->tabs().currentIndex();
        const bool scrolls = dock.scrollBar->isVisible();
        (scrolls ? scrolled : fitted) = true;
        // The scrolling area is as tall as the page's layout when the scroll bar shows, and as the
        // 337-high viewport otherwise.
        EXPECT_EQ(dock.scrolling->height(), scrolls ? dock.page(n).layout().height : dock.viewport->height())
            << type;
        EXPECT_EQ(dock.scrolling->pos(), QPoint(0, 0));
        EXPECT_EQ(dock.scrollBar->value(), 0);
        // The watch is installed only after the first show, so it counts only what the second show
        // of the same type does.
        Watch watch;
        for (QObject* o : {static_cast<QObject*>(dock.scrolling), static_cast<QObject*>(dock.scrollBar),
                           static_cast<QObject*>(&propertyPanel()->tabs())})
            o->installEventFilter(&watch);
        showPropertyPanelForType(type);
        EXPECT_EQ(watch.changes, 0) << type;
        EXPECT_EQ(dock.scrollBar->isVisible(), scrolls);
    }
    // The table holds a page that scrolls in the dock and one that fits it.
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(fitted);
}

TEST(PropertyPanel, UnknownTypeChangesNothingAndRfidShowsItsPage) {
    Dock dock;
    showPropertyPanelForType(10020000);
    // Type 12345 matches no page, so the tab stays at page 2.
    showPropertyPanelForType(12345);
    EXPECT_EQ(propertyPanel()->tabs().currentIndex(), 2);
    // 10130000 shows tab 13, and panelUpdating is cleared once the update ends.
    showPropertyPanelForType(10130000);
    EXPECT_EQ(propertyPanel()->tabs().currentIndex(), 13);
    EXPECT_FALSE(program().panelUpdating);
}

TEST(SelectionFlags, HideEverySelectedObjectAcrossKinds) {
    Dock dock;
    // Two lines and a circle, all selected; the last line added is named "second" and is what the
    // line defaults hold.
    selectNew<LineObject>(0, 0, 10, 0);
    selectNew<LineObject>(1, 1, 5, 5).name = "second";
    selectNew<CircleObject>(0, 0, 3, 3);
    showPropertyPanelForType(10040000);
    // Index 1 of the circle page's hide list hides each selected object of both kinds and leaves
    // the line defaults' name as it was.
    dock.choose(dock.page(4).control<ComboBox>("圆形属性组合框3"), 1);
    for (const auto& l : program().currentDocument.lines) EXPECT_TRUE(l.hidden);
    EXPECT_TRUE(program().currentDocument.circles[0].hidden);
    EXPECT_EQ(program().lineDefaults.name, "second");
    // With nothing selected, choosing index 0 stores no step and leaves the circle hidden.
    program().objectSelected = 0;
    const int steps = dock.undoSteps();
    dock.choose(dock.page(4).control<ComboBox>("圆形属性组合框3"), 0);
    EXPECT_EQ(dock.undoSteps(), steps);
    EXPECT_TRUE(program().currentDocument.circles[0].hidden);
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

TEST(LabelPagePanel, ShowsTheLabelAndRefusesAnEmptySize) {
    Dock dock;
    LabelPage& page = program().currentDocument.page;
    page.labelWidth = "90.00";
    page.labelHeight = "55.00";
    page.cornerSize = 800;
    page.labelColour = 0xffffff;
    page.fillPattern = 1;
    page.showBackground = true;
    program().currentDocument.info.workName = "工作";
    std::string current;
    // Captures what the host is asked to show as the current object: the work name, a colon and
    // the page caption kind0 set by the Dock.
    panelHost().showCurrentObject = [&](const std::string& text) { current = text; };
    showPropertyPanelForType(10000000);
    PanelPage& p = dock.page(0);
    auto* width = p.control<EditBox>("标签页面编辑框1");
    EXPECT_EQ(width->text(), "90.00");
    EXPECT_EQ(current, "工作:kind0");
    EXPECT_FALSE(p.control("标签页面编辑框3")->isEnabled()) << "corner size only for rounded rectangles";
    EXPECT_FALSE(p.control("标签页面颜色选择器2")->isEnabled());

    const int steps = dock.undoSteps();
    // The width is stored as text with two decimals: "100.5" becomes "100.50", as one step.
    dock.type(width, "100.5");
    EXPECT_EQ(page.labelWidth, "100.50");
    EXPECT_EQ(dock.undoSteps(), steps + 1);
    // Zero, a negative and a non-number are refused: stored text and box text stay "100.50" and no
    // step is added.
    for (const char* refused : {"0", "-3", "abc"}) {
        dock.type(width, refused);
        EXPECT_EQ(page.labelWidth, "100.50") << refused;
        EXPECT_EQ(width->text(), "100.50") << refused;
    }
    EXPECT_EQ(dock.undoSteps(), steps + 1);

    // Shape 3 enables the corner size box, where 400 typed is shown as 350.
    dock.choose(p.control<ComboBox>("标签页面组合框2"), 3);
    EXPECT_EQ(page.shape, 3);
    EXPECT_TRUE(p.control("标签页面编辑框3")->isEnabled());
    dock.type(p.control<EditBox>("标签页面编辑框3"), "400");
    EXPECT_EQ(p.control<EditBox>("标签页面编辑框3")->text(), "350");
    // Index 1 of the background list turns showBackground off and disables the first colour
    // picker.
    dock.choose(p.control<ComboBox>("标签页面组合框3"), 1);
    EXPECT_FALSE(page.showBackground);
    EXPECT_FALSE(p.control("标签页面颜色选择器1")->isEnabled());
    // Four steps: width, shape, corner size and background.
    EXPECT_EQ(dock.undoSteps(), steps + 4);
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

// Encodes a 4×3 red image as PNG in memory and returns its bytes, for writing as a valid picture
// file.
std::vector<uint8_t> pngBytes() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {data.begin(), data.end()};
}

// Writes the bytes unchanged in binary mode; an empty vector gives an empty file.
void writeBytes(const QString& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(PictureFile, OnlyARegularPictureFileUnderTheLimit) {
    QTemporaryDir dir;
    const std::vector<uint8_t> png = pngBytes();
    writeBytes(dir.filePath("ok.png"), png);
    writeBytes(dir.filePath("text.png"), {'n', 'o', 't'});
    writeBytes(dir.filePath("empty.png"), {});
    struct Case {
        QString path;
        uintmax_t limit;
        bool read;
    };
    // Only the valid PNG under the normal limit is read; a limit one byte below its size, bytes
    // that are no picture, an empty file, a missing path, a folder and /dev/zero all fail.
    const Case cases[] = {
        {dir.filePath("ok.png"), kPictureFileLimit, true},
        {dir.filePath("ok.png"), png.size() - 1, false},  // over the limit
        {dir.filePath("text.png"), kPictureFileLimit, false},
        {dir.filePath("empty.png"), kPictureFileLimit, false},
        {dir.filePath("missing.png"), kPictureFileLimit, false},
        {dir.path(), kPictureFileLimit, false},  // a folder
        {"/dev/zero", kPictureFileLimit, false},
    };
    for (const Case& c : cases) {
        const PictureFileRead r = readPictureFile(c.path.toStdString(), c.limit);
        EXPECT_EQ(r.bytes.has_value(), c.read) << c.path.toStdString();
        // A read gives bytes and no error message; a refusal gives an error and no bytes.
        EXPECT_EQ(r.error.empty(), c.read) << c.path.toStdString();
        if (r.bytes) {
            EXPECT_EQ(*r.bytes, png);
        }
    }
}

TEST(PicturePanel, FileEmbedsOrLinksAndABadFileKeepsThePicture) {
    Dock dock;
    // The scripted prompts answer the file dialogs the button opens and collect the messages
    // shown.
    ScriptedPrompts prompts;
    PromptsGuard guard(prompts);
    QTemporaryDir dir;
    const std::vector<uint8_t> png = pngBytes();
    writeBytes(dir.filePath("a.png"), png);
    writeBytes(dir.filePath("bad.png"), {'x'});
    selectNew<PictureObject>(0, 0, 20, 10);
    showPropertyPanelForType(10110000);
    PanelPage& page = dock.page(11);
    auto* fileButton = page.control<QAbstractButton>("图片属性按钮1");
    ASSERT_TRUE(fileButton);
    const PictureObject& picture = program().currentDocument.pictures[0];

    // Embedded: the file's bytes and its path are both stored, as one step.
    prompts.answerFile(dir.filePath("a.png").toStdString());
    fileButton->click();
    EXPECT_EQ(picture.pictureData.bytes(), png);
    EXPECT_EQ(picture.pictureFile, dir.filePath("a.png").toStdString());
    EXPECT_EQ(dock.undoSteps(), 1);

    // A file that is no picture leaves the embedded bytes as they were, shows one message and adds
    // no step.
    prompts.answerFile(dir.filePath("bad.png").toStdString());
    fileButton->click();
    EXPECT_EQ(picture.pictureData.bytes(), png) << "the old picture stays";
    EXPECT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(dock.undoSteps(), 1);

    // Linked: only the path changes.
    dock.choose(page.control<ComboBox>("图片属性组合框1"), 1);
    EXPECT_EQ(picture.pictureDataType, 1);
    prompts.answerFile(dir.filePath("bad.png").toStdString());
    fileButton->click();
    EXPECT_EQ(picture.pictureFile, dir.filePath("bad.png").toStdString());
    EXPECT_EQ(picture.pictureData.bytes(), png);

    // A database picture has no file: the button and box are off.
    dock.choose(page.control<ComboBox>("图片属性组合框1"), 2);
    EXPECT_FALSE(fileButton->isEnabled());
    EXPECT_TRUE(page.control("图片属性组合框3")->isEnabled());

    // Index 1 of the second list clears transparency and disables the first colour picker.
    dock.choose(page.control<ComboBox>("图片属性组合框2"), 1);
    EXPECT_FALSE(picture.transparent);
    EXPECT_FALSE(page.control("图片属性颜色选择器1")->isEnabled());
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

TEST(DataSourcePanel, ShowsProviderAndStateAndTheSizeIsNotEdited) {
    Dock dock;
    // Corners 5 to 13.4 give a width of 8.4, shown as "8.40".
    DataSourceObject& source = selectNew<DataSourceObject>(5, 5, 13.4f, 13.8f);
    source.kind = 5;
    source.connected = true;
    program().dataSourceDefaults = source;
    showPropertyPanelForType(10120000);
    PanelPage& page = dock.page(12);
    // Kind 5 shows this provider text, and a connected source selects entry 1 of the state list.
    EXPECT_EQ(page.control<EditBox>("数据源属性编辑框7")->text().toStdString(), "4.Access  数据库(*.mdb)");
    EXPECT_EQ(page.control<QComboBox>("数据源属性组合框4")->currentIndex(), 1);
    EXPECT_EQ(page.control<EditBox>("数据源属性编辑框5")->text(), "8.40");
    // The size box is not edited: typing 20 leaves the width at 8.4 and stores no step, unlike the
    // name below.
    dock.type(page.control<EditBox>("数据源属性编辑框5"), "20");
    EXPECT_FLOAT_EQ(program().currentDocument.dataSources[0].width, 8.4f);
    EXPECT_EQ(dock.undoSteps(), 0);
    dock.type(page.control<EditBox>("数据源属性编辑框1"), "Orders");
    EXPECT_EQ(program().currentDocument.dataSources[0].name, "Orders");
    EXPECT_EQ(dock.undoSteps(), 1);
}

// The paragraph page: the field groups follow the content type, the font box
// and the maximum length parse as the user types them, a lock keeps the record.
ParagraphObject& selectParagraph() {
    ParagraphObject& p = selectNew<ParagraphObject>(10, 5, 30, 20);
    p.fontName = "Arial";
    p.fontSize = 9;
    // The page shows the defaults record, so the font is copied there too and the font box reads
    // "Arial,9".
    program().paragraphDefaults = p;
    return p;
}
QString textOf(PanelPage& page, const char* box) { return page.control<EditBox>(box)->text(); }

TEST(ParagraphPanel, FieldGroupsFollowTheContentType) {
    struct Case {
        int type;
        bool inputShown, contentUsable, sourcesUsable, promptUsable;
    };
    // Type 2 shows the prompt box in place of the source list and enables it; type 1 enables the
    // source list; types 0, 3 and 7 enable the content box.
    const Case cases[] = {
        {0, false, true, false, false}, {1, false, false, true, false}, {2, true, false, false, true},
        {3, false, true, false, false}, {7, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Dock dock;
        selectParagraph();
        program().paragraphDefaults.contentType = c.type;
        showPropertyPanelForType(10090000);
        PanelPage& page = dock.page(9);
        EXPECT_EQ(textOf(page, "段落属性编辑框12"), "Arial,9");
        EXPECT_EQ(page.control<QComboBox>("段落属性组合框8")->currentIndex(), 1) << "not grouped";
        EXPECT_FALSE(page.control("段落属性编辑框5")->isEnabled());
        EXPECT_EQ(page.control("段落属性编辑框3")->isHidden(), !c.inputShown);
        EXPECT_EQ(page.control("段落属性组合框3")->isHidden(), c.inputShown);
        EXPECT_EQ(page.control("段落属性编辑框11")->isEnabled(), c.contentUsable);
        EXPECT_EQ(page.control("段落属性组合框3")->isEnabled(), c.sourcesUsable);
        EXPECT_EQ(page.control("段落属性编辑框3")->isEnabled(), c.promptUsable);
        EXPECT_FALSE(page.control("段落属性组合框4")->isEnabled()) << "no source chosen";
    }
}

TEST(ParagraphPanel, FontBoxAndMaximumLengthParseAsTyped) {
    struct FontCase {
        const char* typed;
        const char* face;
        int size;
        bool stored;
    };
    // The part after the comma is read as a whole number: 12.7 gives 12, x gives 0, an empty face
    // is kept and a third part dropped; without a comma nothing is stored and the font stays Arial
    // 9.
    const FontCase fonts[] = {
        {"Song,12", "Song", 12, true}, {"Song,12.7", "Song", 12, true},  {"Song,x", "Song", 0, true},
        {",14", "", 14, true},         {"Song,8,bold", "Song", 8, true}, {"Song", "Arial", 9, false},
    };
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.typed);
        Dock dock;
        selectParagraph();
        showPropertyPanelForType(10090000);
        dock.type(dock.page(9).control<EditBox>("段落属性编辑框12"), QString::fromUtf8(c.typed));
        const ParagraphObject& p = program().currentDocument.paragraphs.at(0);
        EXPECT_EQ(p.fontName, c.face);
        EXPECT_EQ(p.fontSize, c.size);
        EXPECT_EQ(dock.undoSteps(), c.stored ? 1 : 0);
    }
    struct LengthCase {
        const char* typed;
        const char* shown;
        int stored;
        bool canvasFocused;
    };
    // 150 is limited to 100 and -3 raised to 0, and both send the focus to the canvas; "7.8" keeps
    // its text, stores 7 and keeps the focus.
    const LengthCase lengths[] = {{"150", "100", 100, true}, {"-3", "0", 0, true}, {"7.8", "7.8", 7, false}};
    for (const LengthCase& c : lengths) {
        SCOPED_TRACE(c.typed);
        Dock dock;
        selectParagraph().contentType = 2;
        program().paragraphDefaults.contentType = 2;
        showPropertyPanelForType(10090000);
        auto* box = dock.page(9).control<EditBox>("段落属性编辑框4");
        // Typed by hand rather than with dock.type, which would move the focus to the canvas
        // itself and hide where the commit left it.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), c.shown);
        EXPECT_EQ(program().currentDocument.paragraphs.at(0).maxLength, c.stored);
        EXPECT_EQ(dock.canvas->hasFocus(), c.canvasFocused);
        EXPECT_EQ(dock.redraws, 0) << "the length is not drawn";
    }
}

TEST(ParagraphPanel, ChoicesStoreAndALockKeepsTheRecord) {
    Dock dock;
    std::vector<std::pair<int, bool>> buttons;
    // Records each arrange button the panel sets, with its on or off state.
    panelHost().setArrangeButton = [&](int b, bool on) { buttons.emplace_back(b, on); };
    selectParagraph();
    showPropertyPanelForType(10090000);
    PanelPage& page = dock.page(9);
    // Entry 0 groups the paragraph and enables the group box.
    dock.choose(page.control<ComboBox>("段落属性组合框8"), 0);
    EXPECT_TRUE(program().currentDocument.paragraphs.at(0).showGrouped);
    EXPECT_TRUE(page.control("段落属性编辑框6")->isEnabled());
    buttons.clear();
    // Alignment 1 lights arrange button 5.
    dock.choose(page.control<ComboBox>("段落属性组合框10"), 1);
    EXPECT_EQ(program().currentDocument.paragraphs.at(0).alignment, 1);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), std::pair{5, true}), buttons.end());
    dock.choose(page.control<ComboBox>("段落属性组合框7"), 1);
    EXPECT_FALSE(page.control("段落属性编辑框11")->isEnabled());
    // Three choices, three steps.
    EXPECT_EQ(dock.undoSteps(), 3);

    dock.choose(page.control<ComboBox>("段落属性组合框6"), 0);  // lock
    const int steps = dock.undoSteps();
    // After the lock, the content type, alignment and underline changes are all refused and add no
    // step.
    dock.choose(page.control<ComboBox>("段落属性组合框7"), 2);
    dock.choose(page.control<ComboBox>("段落属性组合框10"), 2);
    buttons.clear();
    setParagraphUnderline(true);
    const ParagraphObject& p = program().currentDocument.paragraphs.at(0);
    EXPECT_EQ(p.contentType, 1);
    EXPECT_EQ(p.alignment, 1);
    EXPECT_FALSE(p.underline);
    EXPECT_EQ(dock.undoSteps(), steps);
    EXPECT_FALSE(page.control("段落属性组合框3")->isHidden()) << "the groups stay as they were";
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.back(), (std::pair{2, false})) << "the button shows the stored underline";
}

}  // namespace
}  // namespace pelvanto
