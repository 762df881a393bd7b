// The style's standard icons made on first use: each picture, size and list
// of sizes is the style's own, with no option, a plain one of either
// direction, and an option copied before the object it was made for went.
#include "mainwindow/deferred_style_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <memory>
#include <optional>

namespace pelvanto {
namespace {

// Pixels alone are not enough: a pixmap drawn at a different device pixel ratio fails too.
bool sameImage(const QPixmap& a, const QPixmap& b) {
    return a.devicePixelRatio() == b.devicePixelRatio() && a.toImage() == b.toImage();
}

TEST(DeferredStyleIcon, DrawsTheStylesOwnIcon) {
    // Fusion is asked for by name, the unique_ptr owns the style, and the test stops if the style
    // is missing.
    const std::unique_ptr<QStyle> style(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(style);
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                              QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DirIcon,
                                              QStyle::SP_FileIcon};
    QStyleOption leftToRight, rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    // The three cases are no option, a default left-to-right option and a right-to-left one.
    const QStyleOption* const options[] = {nullptr, &leftToRight, &rightToLeft};
    for (const QStyleOption* option : options)
        for (const QStyle::StandardPixmap pixmap : pixmaps) {
            ASSERT_TRUE(defersStandardIcon(pixmap, option));
            // The deferred icon gets a copy that is changed after the call, while the style's own
            // icon is asked with the untouched option. Equal results show the deferred icon kept
            // the option as it was when the icon was made.
            std::optional<QStyleOption> passing;
            if (option) passing = *option;
            // The last argument is nullptr, as in the standardIcon call it is compared with.
            const QIcon deferred =
                deferredStandardIcon(*style, pixmap, passing ? &*passing : nullptr, nullptr);
            // The option asked with is not read again.
            if (passing) passing->direction = Qt::LayoutDirectionAuto;
            const QIcon own = style->standardIcon(pixmap, option, nullptr);
            EXPECT_FALSE(deferred.isNull());
            // For each mode, at four sizes and two ratios, the available sizes, the actual size
            // and the drawn pixels must match the style's.
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                EXPECT_EQ(deferred.availableSizes(mode), own.availableSizes(mode)) << pixmap;
                for (const int size : {16, 24, 32, 64}) {
                    EXPECT_EQ(deferred.actualSize(QSize(size, size), mode),
                              own.actualSize(QSize(size, size), mode));
                    for (const qreal ratio : {1.0, 2.0})
                        EXPECT_TRUE(sameImage(deferred.pixmap(QSize(size, size), ratio, mode),
                                              own.pixmap(QSize(size, size), ratio, mode)))
                            << pixmap << " at " << size << " mode " << mode << " ratio " << ratio;
                }
            }
        }
}

// A button option, a title-bar close picture and a message-box warning are all refused.
TEST(DeferredStyleIcon, OnlyThePicturesTheStyleAlwaysHasAndPlainOptions) {
    const QStyleOptionButton button;
    EXPECT_FALSE(defersStandardIcon(QStyle::SP_DirIcon, &button));
    EXPECT_FALSE(defersStandardIcon(QStyle::SP_TitleBarCloseButton, nullptr));
    EXPECT_FALSE(defersStandardIcon(QStyle::SP_MessageBoxWarning, nullptr));
}

}  // namespace
}  // namespace pelvanto
