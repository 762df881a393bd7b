/*
 * Builds the property panel's page for a page number. Six numbers have their own page makers. Any
 * other number goes to the shape maker, and whatever that declines becomes an EmptyPage named
 * after the number's base picture box. panelPageBuilt reports numbers 0 to 12 as built and leaves
 * 13 out.
 */
#include "properties/panel_pages.h"

#include "core/program.h"
#include "properties/barcode_page.h"
#include "properties/data_source_page.h"
#include "properties/label_page.h"
#include "properties/paragraph_page.h"
#include "properties/picture_page.h"
#include "properties/shape_pages.h"
#include "properties/text_page.h"

namespace pelvanto {
namespace {

// A page without behaviour of its own: the RFID page. Its value routine raises and lowers the gate.
class EmptyPage : public PanelPage {
  public:
    // The layout holds only the number and base name; every other layout field is left empty or
    // zero.
    EmptyPage(int number, std::string base)
        : PanelPage(PageLayout{number, std::move(base), {}, 0, {}, {}, {}}) {}
    void bind(const BindingContext&) override {}
    void showValues() override {
        program().panelUpdating = true;
        program().panelUpdating = false;
    }
};

// Base picture box names indexed by page number, fourteen entries for pages 0 to 13; within this
// file only the EmptyPage fallback reads them.
const char* baseName(int number) {
    static const char* names[] = {"标签页面底板图片框",   "条码属性底板图片框",   "直线属性底板图片框",
                                  "曲线属性底板图片框",   "圆形属性底板图片框",   "矩形属性底板图片框",
                                  "菱形属性底板图片框",   "多边形属性底板图片框", "填充矩形属性底板图片框",
                                  "段落属性底板图片框",   "文字属性底板图片框",   "图片属性底板图片框",
                                  "数据源属性底板图片框", "RFID属性底板图片框"};
    return names[number];
}

}  // namespace

std::unique_ptr<PanelPage> makePanelPage(int number) {
    if (number == 0) return makeLabelPage();
    if (number == 1) return makeBarcodePage();
    if (number == 9) return makeParagraphPage();
    if (number == 10) return makeTextPage();
    if (number == 11) return makePicturePage();
    if (number == 12) return makeDataSourcePage();
    // A null result from the shape maker falls through to the empty page.
    if (auto page = makeShapePage(number)) return page;
    return std::make_unique<EmptyPage>(number, baseName(number));
}

bool panelPageBuilt(int number) { return number >= 0 && number <= 12; }

}  // namespace pelvanto
