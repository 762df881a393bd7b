// The SVG icons parsed once a process: every picture of every resource icon,
// in every size, mode, state and density the program asks for, is the one
// Qt's own SVG icon engine draws.
#include "mainwindow/svg_icon_engine.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <cstring>

#include "mainwindow/toolbar_icons.h"

namespace pelvanto {
namespace {

// Lists each .svg directly under :/icons as a full resource path that both QIcon and svgFileIcon
// can load.
QStringList resourceIconFiles() {
    (void)programIcon();  // registers the resources
    QStringList files;
    for (const QString& name : QDir(":/icons").entryList({"*.svg"}, QDir::Files)) files << ":/icons/" + name;
    return files;
}

// Each icon is drawn 64 ways by both engines and compared: 4 sizes by 4 modes by 2 states by 2
// ratios. The count of 63 files makes an added or lost icon fail here.
TEST(SvgIconEngine, DrawsEveryIconAsQtsOwnEngineDoes) {
    const QStringList files = resourceIconFiles();
    ASSERT_EQ(files.size(), 63);
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const QString& file : files) {
        const QIcon qts(file);
        const QIcon ours = svgFileIcon(file);
        ASSERT_FALSE(qts.isNull()) << file.toStdString();
        ASSERT_FALSE(ours.isNull()) << file.toStdString();
        for (const int size : {16, 22, 24, 32})
            for (const QIcon::Mode mode : modes)
                for (const QIcon::State state : {QIcon::Off, QIcon::On})
                    for (const qreal ratio : {1.0, 2.0}) {
                        const QPixmap expected = qts.pixmap(QSize(size, size), ratio, mode, state);
                        const QPixmap drawn = ours.pixmap(QSize(size, size), ratio, mode, state);
                        const std::string where = file.toStdString() + " at " + std::to_string(size) +
                                                  " mode " + std::to_string(mode) + " state " +
                                                  std::to_string(state) + " ratio " + std::to_string(ratio);
                        ASSERT_FALSE(expected.isNull()) << where;
                        EXPECT_EQ(drawn.devicePixelRatio(), expected.devicePixelRatio()) << where;
                        const QImage a = expected.toImage();
                        const QImage b = drawn.toImage();
                        // Format and size are asserted first so that the memcmp below, which reads
                        // a.sizeInBytes() from both images, stays inside b's buffer. The memcmp
                        // then compares the buffers byte for byte.
                        ASSERT_EQ(b.format(), a.format()) << where;
                        ASSERT_EQ(b.size(), a.size()) << where;
                        EXPECT_EQ(b, a) << where;
                        EXPECT_EQ(0, memcmp(b.constBits(), a.constBits(), size_t(a.sizeInBytes()))) << where;
                    }
        // Beyond the pictures, the reported sizes must match as well, including a non-square
        // request in Disabled mode.
        EXPECT_EQ(ours.actualSize(QSize(24, 24)), qts.actualSize(QSize(24, 24))) << file.toStdString();
        EXPECT_EQ(ours.actualSize(QSize(32, 16), QIcon::Disabled),
                  qts.actualSize(QSize(32, 16), QIcon::Disabled))
            << file.toStdString();
        EXPECT_EQ(ours.availableSizes(), qts.availableSizes()) << file.toStdString();
    }
}

// An equal cacheKey shows that two icons made from one file hand out the same pixmap. Another file
// or size gives a different key, and the Disabled mode gives a different picture.
TEST(SvgIconEngine, IconsOfOneFileShareTheirPictures) {
    const QIcon first = svgFileIcon(":/icons/zoom-in.svg");
    const QIcon second = svgFileIcon(":/icons/zoom-in.svg");
    EXPECT_EQ(first.pixmap(QSize(24, 24)).cacheKey(), second.pixmap(QSize(24, 24)).cacheKey());
    // Not the pictures of another file, size or mode.
    EXPECT_NE(first.pixmap(QSize(24, 24)).cacheKey(),
              svgFileIcon(":/icons/zoom-out.svg").pixmap(QSize(24, 24)).cacheKey());
    EXPECT_NE(first.pixmap(QSize(24, 24)).cacheKey(), first.pixmap(QSize(16, 16)).cacheKey());
    EXPECT_NE(first.pixmap(QSize(24, 24)).toImage(), first.pixmap(QSize(24, 24), QIcon::Disabled).toImage());
}

// The Selected mode depends on the palette's Highlight colour, so after a change the icon draws a
// new picture equal to Qt's. The palette is put back before the checks so later tests run with the
// original.
TEST(SvgIconEngine, ANewPaletteDrawsTheStylesModesAfresh) {
    const QString file = ":/icons/document-save.svg";
    const QSize size(24, 24);
    const QImage before = svgFileIcon(file).pixmap(size, QIcon::Selected).toImage();
    const QPalette saved = QGuiApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Highlight, QColor(200, 20, 20));
    QApplication::setPalette(changed);
    const QImage after = svgFileIcon(file).pixmap(size, QIcon::Selected).toImage();
    const QImage qts = QIcon(file).pixmap(size, QIcon::Selected).toImage();
    QApplication::setPalette(saved);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, qts);
}

// A path with no file behind it gives the null icon, whose pixmap is null as well.
TEST(SvgIconEngine, AFileThatIsNotThereIsTheNullIcon) {
    EXPECT_TRUE(svgFileIcon(":/icons/no-such-picture.svg").isNull());
    EXPECT_TRUE(svgFileIcon(":/icons/no-such-picture.svg").pixmap(QSize(16, 16)).isNull());
}

}  // namespace
}  // namespace pelvanto
