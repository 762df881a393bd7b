// Page 1, the barcode page: the common field group, the symbology with its
// sample data and length, the data (with the AI value of the electronic
// supervision code), the text, size, colour and rotation fields, the data
// type with its three field groups, the data-format rule and the grouping.
#include "properties/barcode_page.h"

#include <QAbstractButton>

#include "properties/barcode_fields.h"
#include "properties/common_fields.h"
#include "properties/font_commands.h"
#include "properties/shared_lists.h"

namespace pelvanto {
namespace {

using K = ControlKind;
using B = BarcodeObject;

// The page's own short forms of the shared name builders, so the rows below and commonNames read
// the same names that BarcodeFields looks up.
std::string edit(int n) { return BarcodeFields::edit(n); }
std::string list(int n) { return BarcodeFields::list(n); }
std::string label(int n) { return BarcodeFields::label(n); }
std::string picker(int n) { return BarcodeFields::picker(n); }
// The AI value box and its label stand outside the numbered series, so their row is built by hand
// in makeBarcodePage.
const std::string kAiBox = "条码属性AI编辑框1";
const std::string kAiLabel = "条码属性AI标签1";
const std::string kDataButton = "条码属性按钮1";
const std::string kFontButton = "条码属性按钮2";

// Built anew on each call: bind takes a copy and empties its width and height, while showValues
// and the turn hook use the full set.
CommonFieldNames commonNames() {
    return {edit(4),  edit(11), edit(12),  edit(13),  edit(1),  edit(2),  list(19),  list(20),
            label(2), label(4), label(21), label(33), label(1), label(3), label(34), label(35)};
}

// afterSymbology and afterDataType stay empty here; only the hooks the panel page needs are
// filled.
BarcodeFieldHooks panelHooks(PanelPage& page) {
    BarcodeFieldHooks h;
    // PanelFilling holds panelUpdating raised for exactly the run of `check` and lowers it however
    // `check` returns.
    h.gated = [](const std::function<bool()>& check) {
        PanelFilling filling;
        return check();
    };
    // Only data type 4 can open the window, and only when the defaults record has no formula yet
    // and a barcode object is current; any other case returns at once.
    h.afterDataTypeRecorded = [](int i) {
        // The formula is set in the property window of the barcode, and
        // only a barcode that exists has one.
        if (i != 4 || !kindDefaults<B>().formula.empty() || !currentObjectOf<B>()) return;
        // Each host callback is tested before it is called, since calling an empty std::function
        // throws std::bad_function_call.
        if (panelHost().openPropertyWindow) panelHost().openPropertyWindow(B::kTypeCode);
    };
    h.afterFont = [](const std::string& text) {
        if (panelHost().showArrangeFont) panelHost().showArrangeFont(text);
    };
    h.afterAlignment = [] { updateAlignButtonsForBarcode(); };
    h.afterColour = [](int swatch, uint32_t colour) { setSwatch(swatch, colour); };
    // The page and the position bar show the turned box's edges at once.
    h.afterTurn = [&page] {
        PanelFilling filling;
        showCommonFields<B>(page, commonNames());
    };
    return h;
}

class BarcodePage : public PanelPage {
  public:
    // The format boxes are edits 15 to 18 in the order prefix, suffix, insert text, insert
    // position, matching the rows of the same names in makeBarcodePage.
    explicit BarcodePage(PageLayout layout)
        : PanelPage(std::move(layout)),
          fields_([this](const std::string& name) { return control(name); },
                  {edit(15), edit(16), edit(17), edit(18)}, panelHooks(*this)) {}

    void bind(const BindingContext& context) override {
        // Width and height recompute the module width: bound with the
        // barcode fields.
        CommonFieldNames common = commonNames();
        // With these two names emptied, bindCommonFields finds no width or height box to bind, so
        // the boxes keep only the binding that fields_.bind gives them.
        common.width.clear();
        common.height.clear();
        bindCommonFields<B>(*this, common, context);
        fields_.bind(context);
        // A missing font button is skipped, and nothing else is connected to it.
        if (auto* button = control<QAbstractButton>(kFontButton))
            QObject::connect(button, &QAbstractButton::clicked, button, [] { chooseBarcodeFont(); });
    }

    // Lets barcodeFieldHooksOf hand out the panel's hooks without exposing fields_.
    const BarcodeFieldHooks& fieldHooks() const { return fields_.hooks(); }

    void showValues() override {
        // The gate stays up for the whole routine; fields_.show relies on its caller for it.
        PanelFilling filling;
        const B& d = kindDefaults<B>();
        showCommonFields<B>(*this, commonNames());
        fields_.show();
        setSwatch(2, static_cast<uint32_t>(d.foregroundColour));
        setSwatch(3, static_cast<uint32_t>(d.backgroundColour));
        // Reads the font box after fields_.show has filled it, so the arranged-font display shows
        // the same text as the box.
        if (auto* font = control<EditBox>(edit(14)))
            if (panelHost().showArrangeFont) panelHost().showArrangeFont(font->text().toStdString());
        updateAlignButtonsForBarcode();
        showCurrentObjectLabel(1, d.name);
    }

  private:
    BarcodeFields fields_;
};

// Turns a label number into its label name; every other argument goes to pageRow unchanged.
PageRow row(int top, int labelNo, const char* caption, const std::string& key, int module, int window, K kind,
            std::string control, const SharedList* shared = nullptr, bool spin = false, int blanks = 0) {
    return pageRow(top, label(labelNo), caption, key, module, window, kind, std::move(control), shared, spin,
                   blanks);
}

}  // namespace

// No aid installed gives nullopt; otherwise the host's answer is returned as is, and the aid may
// change `symbology` through the reference.
std::optional<std::string> openBarcodeInputHelper(int32_t& symbology, const std::string& data) {
    if (!panelHost().openBarcodeInputHelper) return std::nullopt;
    return panelHost().openBarcodeInputHelper(symbology, data);
}

// dynamic_cast gives null for any page that is not a BarcodePage, so the answer is null there.
const BarcodeFieldHooks* barcodeFieldHooksOf(const PanelPage& page) {
    const auto* barcode = dynamic_cast<const BarcodePage*>(&page);
    return barcode ? &barcode->fieldHooks() : nullptr;
}

// The common rows come first in l.rows, and the barcode rows are appended after them below.
std::unique_ptr<PanelPage> makeBarcodePage() {
    PageLayout l;
    l.page = 1;
    l.base = "条码属性底板图片框";
    l.backing = "条码属性图片框1";
    l.height = 689;
    l.widthBox = edit(1);
    l.heightBox = edit(2);
    l.rows = commonFieldRows(commonNames());
    const auto title = [](int n) { return "LabTriBarCodeTrWinLabelTitle" + std::to_string(n); };
    // Rows at tops 446 and 463 overlap three ways: the serial pair, the data-source pair and the
    // prompt/max-length pair share the same places, one pair per data type.
    std::vector<PageRow> rows = {
        row(138, 22, "条形码类型", "MaConMoManConWinLabTitle8", 8, 82, K::ComboBox, list(1)),
        row(155, 23, "字符数据", "MaConMoManConWinLabTitle9", 8, 82, K::Edit, edit(3)),
        pageButton(155, kDataButton),
        row(189, 24, "显示字符", title(20), 7, 712, K::ComboBox, list(9), &yesNoList()),
        row(206, 25, "显示空白区标记", title(21), 7, 712, K::ComboBox, list(10), &yesNoList()),
        row(223, 19, "字符显示位置", title(16), 7, 712, K::ComboBox, list(18), &barcodeList('e')),
        row(240, 15, "缩放系数", title(12), 7, 712, K::ComboBox, list(2), &scalingList()),
        row(257, 26, "起始终止符*", "MaConMoManConWinLabTitle21", 8, 82, K::ComboBox, list(11), &yesNoList()),
        row(274, 27, "自校验", title(23), 7, 712, K::ComboBox, list(12), &yesNoList()),
        row(291, 10, "窄单元x值", title(7), 7, 712, K::Edit, edit(5), nullptr, true),
        row(308, 9, "宽窄比率", title(6), 7, 712, K::ComboBox, list(8), &ratioList()),
        row(326, 11, "字体", title(8), 7, 712, K::Edit, edit(14)),
        pageButton(326, kFontButton),
        row(343, 29, "对齐方式", title(25), 7, 712, K::ComboBox, list(13), &barcodeList('b')),
        row(360, 6, "前景颜色", title(3), 7, 712, K::ColourPicker, picker(1)),
        row(377, 8, "背景颜色", title(5), 7, 712, K::ColourPicker, picker(2)),
        row(394, 30, "显示方式", title(29), 7, 712, K::ComboBox, list(14), &rotationList()),
        row(412, 31, "条形码数据类型", "MaConMoManConWinLabTitle10", 8, 82, K::ComboBox, list(15),
            &barcodeList('c')),
        row(429, 12, "流水样式", title(9), 7, 712, K::ComboBox, list(5), &barcodeList('a'), false, 2),
        row(446, 32, "增减方式", title(28), 7, 712, K::ComboBox, list(16), &barcodeList('d'), false, 2),
        row(463, 13, "增减量", title(10), 7, 712, K::Edit, edit(6), nullptr, true, 4),
        row(446, 14, "数据源名", title(11), 7, 712, K::ComboBox, list(6), nullptr, false, 2),
        row(463, 5, "连接字段", title(2), 7, 712, K::ComboBox, list(7), nullptr, false, 2),
        row(446, 16, "提示信息", title(13), 7, 712, K::Edit, edit(8), nullptr, false, 2),
        row(463, 7, "最大长度", title(4), 7, 712, K::Edit, edit(7), nullptr, true, 4),
        row(481, 36, "附加字符首", title(30), 7, 712, K::Edit, edit(15)),
        row(498, 37, "字符参与编码", title(31), 7, 712, K::ComboBox, list(21), &barcodeList('f'), false, 2),
        row(515, 38, "附加字符尾", title(32), 7, 712, K::Edit, edit(16)),
        row(532, 39, "字符参与编码", title(31), 7, 712, K::ComboBox, list(22), &barcodeList('f'), false, 2),
        row(549, 40, "插入字符", title(33), 7, 712, K::Edit, edit(17)),
        row(566, 41, "字符插入位置", "MaConMoManConWinLabTitle11", 8, 82, K::Edit, edit(18), nullptr, true,
            2),
        row(583, 42, "从右边插入", "MaConMoManConWinLabTitle12", 8, 82, K::ComboBox, list(23),
            &barcodeList('f'), false, 2),
        row(601, 17, "分段显示字符", title(14), 7, 712, K::ComboBox, list(17), &yesNoList()),
        row(618, 20, "分段符号", title(17), 7, 712, K::Edit, edit(9), nullptr, false, 2),
        row(635, 18, "分段规则", title(15), 7, 712, K::Edit, edit(10), nullptr, false, 2),
    };
    // The data and font boxes leave room for their "…" buttons.
    for (PageRow& r : rows)
        if (r.control == edit(3) || r.control == edit(14)) r.width = 75;
    // The AI value row: its label has a name of its own.
    PageRow ai = row(172, 0, "AI值", title(1), 7, 712, K::Edit, kAiBox, nullptr, false, 2);
    // Set by hand because the row helper names the label from a number, and 0 names none of the AI
    // controls.
    ai.label = kAiLabel;
    // Index 3 puts it after the symbology row, the data row and the data button, so at top 172 it
    // falls between the data (155) and show-characters (189) rows.
    rows.insert(rows.begin() + 3, ai);
    // Rows are matched by pointer to the shared ratio list, so every row that uses that list gets
    // the editable property.
    for (PageRow& r : rows)
        if (r.list == &ratioList()) r.properties.emplace_back("editable", "1");
    // Only the background picker, picker 2, gets the noColour property; the foreground picker does
    // not.
    for (PageRow& r : rows)
        if (r.control == picker(2)) r.properties.emplace_back("noColour", "1");
    l.rows.insert(l.rows.end(), rows.begin(), rows.end());
    return std::make_unique<BarcodePage>(std::move(l));
}

}  // namespace pelvanto
