// A new label described in the new-label wizard as a user walks it: a
// rounded rectangle with its corner size, a yellow background with red
// shading, then printed; the printed page shows the label as chosen.
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>

#include "journey_fixture.h"
#include "properties/pixel_converter.h"
#include "windows/colour_picker.h"
#include "windows/combo_box.h"

namespace pelvanto {
namespace {

// Adds a colour raster of the printed PDF to the shared journey fixture.
class NewLabelWizardJourney : public test::Journey {
  protected:
    // Used both to render the pages and to turn pixels back into millimetres: 100 / 25.4 ≈ 3.94
    // pixels per mm.
    static constexpr int kDpi = 100;
    // The printed pages in colour.
    std::vector<QImage> printedPages() {
        const QDir dir(QString::fromStdString(folder()));
        QProcess p;
        // pdftoppm writes colour*.png files into the test folder; they are collected in name order
        // and converted to RGB32 so that pixel() returns plain RGB.
        p.start("pdftoppm", {"-r", QString::number(kDpi), "-png", QString::fromStdString(printedPdf()),
                             dir.filePath("colour")});
        std::vector<QImage> pages;
        // If pdftoppm has not finished within 60 s, an empty list is returned and the page-count
        // assertion fails.
        if (!p.waitForFinished(60000)) return pages;
        for (const QString& name : dir.entryList({"colour*.png"}, QDir::Files, QDir::Name))
            pages.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
        return pages;
    }
};

// The colours are stored as 0x00BBGGRR, so kYellow sets red and green to full and blue to zero,
// and kRed sets only red.
constexpr uint32_t kYellow = 0x00FFFF, kRed = 0x0000FF;  // 0x00BBGGRR
constexpr int kCornerPixels = 60;

// Loose thresholds, so rendered shades near the pure colours still count.
bool yellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 100; }
bool red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100; }
bool white(QRgb c) { return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230; }

TEST_F(NewLabelWizardJourney, ALabelMadeInTheWizardPrintsWithItsShapeColourAndShading) {
    // Registered before start(); the assertion after start() expects exactly one window to have
    // opened.
    whenWindowOpens([](QWidget& wizard) {
        click(wizard, "新建标签_按钮");
        click(wizard, "按钮6");  // Next: the label's size, shape and background
        auto* rounded = in<QRadioButton>(wizard, "标签页面单选框4");
        ASSERT_NE(rounded, nullptr);
        rounded->click();
        auto* corner = in<QLineEdit>(wizard, "标签页面编辑框3");
        ASSERT_NE(corner, nullptr);
        EXPECT_TRUE(corner->isVisible()) << "the corner size shows for the rounded rectangle";
        corner->setText(QString::number(kCornerPixels));
        auto* colour = in<ColourPicker>(wizard, "标签页面颜色选择器1");
        auto* shadingColour = in<ColourPicker>(wizard, "标签页面颜色选择器2");
        auto* shading = in<ComboBox>(wizard, "标签页面组合框1");
        ASSERT_TRUE(colour && shadingColour && shading);
        EXPECT_FALSE(shadingColour->isEnabled()) << "no shading yet";
        colour->setColour(kYellow);
        shading->setCurrentIndex(2);  // "2.直交叉线"
        // setCurrentIndex does not emit activated by itself, so the signal is emitted by hand, as
        // a user's choice would emit it; the shading colour picker is expected to become enabled
        // only after it.
        emit shading->activated(2);
        EXPECT_TRUE(shadingColour->isEnabled());
        shadingColour->setColour(kRed);
        click(wizard, "按钮2");  // OK
    });
    start({}, true);
    ASSERT_EQ(windowsOpened.size(), 1u);
    const LabelPage& page = program().currentDocument.page;
    EXPECT_EQ(page.shape, 3);
    // The corner is typed in pixels and stored in units, converted the same way PixelConverter
    // converts it.
    EXPECT_EQ(page.cornerSize, PixelConverter().pixelsToUnits(kCornerPixels));
    EXPECT_EQ(static_cast<uint32_t>(page.labelColour), kYellow);
    EXPECT_EQ(page.fillPattern, 3);
    EXPECT_EQ(static_cast<uint32_t>(page.patternColour), kRed);

    writeSetting("PrintSetting", "PrinVolu", "1");
    trigger("标签(&F)/打印");
    const std::vector<QImage> pages = printedPages();
    ASSERT_EQ(pages.size(), 1u);
    const QImage& sheet = pages[0];
    // The label: the yellow and red area, where it begins on the sheet.
    QRect label;
    // Grows a bounding box over every yellow or red pixel in the sheet's top-left quarter.
    for (int y = 0; y < sheet.height() / 2; ++y)
        for (int x = 0; x < sheet.width() / 2; ++x)
            if (const QRgb c = sheet.pixel(x, y); yellow(c) || red(c)) label |= QRect(x, y, 1, 1);
    ASSERT_FALSE(label.isEmpty()) << "no label colour on the page";
    const double pixelsPerMm = kDpi / 25.4;
    // A 90 mm label is about 354 pixels wide at 100 dpi; the 1.5 mm tolerance is about 6 pixels.
    EXPECT_NEAR(label.width() / pixelsPerMm, 90, 1.5);
    EXPECT_NEAR(label.height() / pixelsPerMm, 55, 1.5);
    int yellows = 0, reds = 0;
    // Only the middle third of the label is sampled, so edges and rounded corners cannot supply
    // the colours.
    for (int y = label.top() + label.height() / 3; y < label.bottom() - label.height() / 3; ++y)
        for (int x = label.left() + label.width() / 3; x < label.right() - label.width() / 3; ++x) {
            yellows += yellow(sheet.pixel(x, y));
            reds += red(sheet.pixel(x, y));
        }
    EXPECT_GT(yellows, 0) << "the background colour";
    EXPECT_GT(reds, 0) << "the shading in its colour";
    // The rounded corner leaves the corners of the label's box white.
    const int inset = static_cast<int>(2 * pixelsPerMm);
    for (const QPoint& corner :
         {label.topLeft() + QPoint(inset, inset), label.topRight() + QPoint(-inset, inset),
          label.bottomLeft() + QPoint(inset, -inset)})
        EXPECT_TRUE(white(sheet.pixel(corner))) << corner.x() << "," << corner.y();
}

}  // namespace
}  // namespace pelvanto
