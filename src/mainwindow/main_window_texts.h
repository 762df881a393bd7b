#pragma once
// The texts of the main window, replaced once when the window has been
// created by those of the interface language (translateText with the window
// definition's own text as the default, module 8 window 82 unless a text
// says otherwise).
#include <string>

#include "mainwindow/menu_definition.h"
#include "mainwindow/toolbar_strips.h"

namespace pelvanto {

// A menu item's caption in the interface language: the translated caption
// without its mnemonic suffix, then the suffix unless the translation ends in
// a mnemonic of its own; a rotation item is the
// translated number followed by the translated "度".
std::string translatedMenuCaption(const MenuItemDefinition& item);

// The tip of toolbar button n (from 1) of a strip; separators stay empty.
std::string translatedToolbarTip(const StripDefinition& strip, int n);

// The filter texts of the common dialogs of the main window.
struct MainWindowDialogFilters {
    std::string openLabel = "标签文件(*.kvx)|*.kvx";
    std::string saveLabel = "标签文件(*.kvx)|*.kvx";
    std::string exportPicture =
        "BMP位图(*.bmp)|*.bmp|JPG图片(*.jpg)|*.jpg|PNG图片(*.png)|*.png|TIF图片(*.tif)|*.tif|WMF图片(*.wmf)|*"
        ".wmf|"
        "EMF增强图元文件(*.emf)|*.emf";
};
MainWindowDialogFilters& mainWindowDialogFilters();
void translateDialogFilters();

// The captions of the property pages (page 0 the label page, 1-12 the
// object kinds barcode ... data source) in program().propertyPageState.
void translateObjectKindCaptions();

// Label captions of the main window that are translated: control name, key.
struct CaptionRequest {
    const char* control;
    const char* key;
    const char* defaultText;
};
inline constexpr CaptionRequest kMainWindowLabelCaptions[] = {
    {"打印机标签", "MaConMoManConWinLabTitle1", "当前对象:"},
    {"主控窗标签1", "MaConMoManConWinLabTitle4", "左边(x):"},
    {"主控窗标签2", "MaConMoManConWinLabTitle5", "mm  顶边(y):"},
    {"主控窗标签3", "MaConMoManConWinLabTitle6", "mm"},
    {"属性属性区标题1", "MaConMoManConWinLabTitle7", "组件-对象-属性"},
};

// Roots of the three component trees: tree, key, default, folder, extension.
struct ComponentTree {
    const char* tree;
    const char* key;
    const char* rootText;
    const char* folder;
    const char* extension;
};
inline constexpr ComponentTree kComponentTrees[] = {
    {"条形码组件框", "MaConMoManConWinLabTitle3", "标准条形码", "Object/barcodeob", "lbc"},
    {"数据源组件框", "MaConMoManConWinObjTolBarInfo13", "数据源", "Object/dataob", "ldt"},
    {"对象组件框", "MaConMoManConWinLabTitle2", "组件", "Object/imageob", "lim"},
};

}  // namespace pelvanto
