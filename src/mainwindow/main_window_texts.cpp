/*
 * Turns the main window's built-in captions, toolbar tips, dialog filters and property-page titles
 * into the interface language through translateText. The built-in text is always the default, so a
 * missing translation changes nothing. Menu captions keep their "(&X)" mnemonic across
 * translation, while tips drop it.
 */
#include "mainwindow/main_window_texts.h"

#include "core/program.h"
#include "core/translation.h"

namespace pelvanto {

std::string translatedMenuCaption(const MenuItemDefinition& item) {
    if (item.key.empty() || item.caption == "-") return item.caption;
    if (item.flags & MenuFlag::DegreeItem) {
        // For "90度" the number "90" is found by cutting off the bytes of "度". The number is
        // translated under the item's own key, and the translated unit follows it.
        const std::string number = item.caption.substr(0, item.caption.size() - std::string("度").size());
        return translateText(item.module, item.window, item.key, number) +
               translateText(8, 82, "MaConMoManConWinMenuTitle46", "度");
    }
    // For "新建(&N)" the lookup is made on "新建". A translation "New" becomes "New(&N)", while a
    // translation that already ends in "(&X)" is kept whole.
    const auto [plain, suffix] = splitMnemonicSuffix(item.caption);
    const std::string text = translateText(item.module, item.window, item.key, plain);
    // A pack's text may carry its own mnemonic: then it stands as it is.
    if (!splitMnemonicSuffix(text).second.empty()) return text;
    return text + suffix;
}

std::string translatedToolbarTip(const StripDefinition& strip, int n) {
    // n counts buttons from 1, separators included, and also forms the key: for the third button
    // it is the prefix plus "3".
    if (n < 1 || n > static_cast<int>(strip.buttons.size())) return {};
    const ToolbarButtonDefinition& b = strip.buttons[n - 1];
    if (b.separator()) return {};
    // A tip is no menu caption: the mnemonic some keys share with a menu item
    // is left off, as on every other tip.
    return splitMnemonicSuffix(translateText(8, 82, strip.tipKeyPrefix + std::to_string(n), b.tip)).first;
}

MainWindowDialogFilters& mainWindowDialogFilters() {
    static MainWindowDialogFilters filters;
    return filters;
}

void translateDialogFilters() {
    MainWindowDialogFilters& f = mainWindowDialogFilters();
    // The filters are reset to the built-in texts first, so a second call translates from those
    // and not from an earlier translation.
    f = MainWindowDialogFilters{};
    f.saveLabel = translateText(7, 70, "LabTriPubTriInfo85", f.saveLabel);
    f.openLabel = translateText(7, 70, "LabTriPubTriInfo85", f.openLabel);
    f.exportPicture = translateText(7, 74, "LabTriPriVieWinImOuOtle1", f.exportPicture);
}

void translateObjectKindCaptions() {
    static const char* const kinds[] = {"条形码", "直线",     "曲线", "圆形", "矩形", "菱形",
                                        "多边形", "填充矩形", "段落", "文字", "图片", "数据源"};
    auto& captions = program().propertyPageState.pageTypeCaption;
    captions[0] = translateText(7, 711, "LabTriLabPagWinTitle1", "标签页面");
    // captions[i + 1] takes key number i + 2. For example, i = 0 gives ...ObjTolBarInfo2 for 条形码
    // and i = 11 gives ...ObjTolBarInfo13 for 数据源, the same keys the menus use for these kinds.
    for (int i = 0; i < 12; ++i)
        captions[i + 1] =
            translateText(8, 82, "MaConMoManConWinObjTolBarInfo" + std::to_string(i + 2), kinds[i]);
}

}  // namespace pelvanto
