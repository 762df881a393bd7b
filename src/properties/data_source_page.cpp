// Page 12, the data-source object page: the common field group (its size
// is shown, not edited), the provider and the connection state. The
// connection is edited in the data-source window the provider opens.
#include "properties/data_source_page.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>

#include "core/translation.h"
#include "datawindows/data_source_window.h"
#include "properties/common_fields.h"

namespace pelvanto {
namespace {

using K = ControlKind;
using D = DataSourceObject;

// These build control names by suffixing a number. Every control of the page is looked up by these
// names, so they must match the names in the layout built below.
std::string edit(int n) { return "数据源属性编辑框" + std::to_string(n); }
std::string list(int n) { return "数据源属性组合框" + std::to_string(n); }
std::string label(int n) { return "数据源属性标签" + std::to_string(n); }
const std::string kButton = "数据源属性按钮1";

// The order is positional within CommonFieldNames, so reordering these entries binds controls to
// the wrong common fields.
CommonFieldNames commonNames() {
    return {edit(1),  edit(2),  edit(3),   edit(4),   edit(5),  edit(6),  list(1),  list(2),
            label(5), label(6), label(10), label(11), label(7), label(8), label(4), label(9)};
}

// Built once on first use and shared by every page made. The item's leading digit is the provider
// kind minus one.
const SharedList& providerList() {
    static const SharedList l{
        {"0.文本文件(*.txt)", "1.MYSQL  数据库", "2.Excel  文件(*.xls)", "3.DBF  数据库(*.dbf)",
         "4.Access  数据库(*.mdb)", "5.EDB  数据库(*.edb)", "6.DB2  数据库", "7.ORACLE  数据库",
         "8.SQL Server  数据库", "9.自定义数据源(高级)"},
        "",
        6,
        60};
    return l;
}
const SharedList& stateList() {
    static const SharedList l{{"0.未连接", "1.已连接"}, "", 6, 60};
    return l;
}

// The provider box shows the button while it is pressed and opens the list
// when released; losing the focus hides the button again.
class ProviderBoxEvents : public QObject {
  public:
    ProviderBoxEvents(QObject* parent, QWidget& button, QComboBox& providers)
        : QObject(parent), button_(button), providers_(providers) {}

  protected:
    // Returning false lets the box still handle every event after the button is shown, the list is
    // opened or the button is hidden.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) button_.show();
        if (event->type() == QEvent::MouseButtonRelease) providers_.showPopup();
        if (event->type() == QEvent::FocusOut) button_.hide();
        return false;
    }

  private:
    QWidget& button_;
    QComboBox& providers_;
};

class DataSourcePage : public PanelPage {
  public:
    using PanelPage::PanelPage;

    // Provider items take keys 107 upward by position and pass their current text to
    // translateText. The state items keep their "0." and "1." prefixes outside the translation.
    void translateCaptions() override {
        PanelPage::translateCaptions();
        if (auto* providers = control<QComboBox>(list(3)))
            for (int i = 0; i < providers->count(); ++i)
                providers->setItemText(i, QString::fromStdString(translateText(
                                              6, 60, "DataSouFuzInfoBox" + std::to_string(i + 107),
                                              providers->itemText(i).toStdString())));
        if (auto* state = control<QComboBox>(list(4))) {
            state->setItemText(
                0, QString::fromStdString("0." + translateText(6, 60, "DataSouFuzInfoBox103", "未连接")));
            state->setItemText(
                1, QString::fromStdString("1." + translateText(6, 60, "DataSouFuzInfoBox102", "已连接")));
        }
    }

    void bind(const BindingContext& context) override {
        // The size is shown only: no width or height commit.
        CommonFieldNames common = commonNames();
        common.width.clear();
        common.height.clear();
        // Clearing the width and height names leaves those two fields without a binding.
        bindCommonFields<D>(*this, common, context);
        auto* providers = control<ComboBox>(list(3));
        auto* box = control(edit(7));
        auto* button = control<QAbstractButton>(kButton);
        // Any missing control skips the provider wiring entirely; the common fields stay bound.
        if (!providers || !box || !button) return;
        box->raise();
        // The box is raised and then the button, so the button lies over the read-only box that
        // shares its row. The button stays hidden until a press on the box.
        button->raise();
        button->hide();
        // The filter is parented to the box, so it is deleted together with the box.
        box->installEventFilter(new ProviderBoxEvents(box, *button, *providers));
        // A choice in the list and a click on the button both open the same connection editor.
        QObject::connect(providers, &ComboBox::chosen, providers, [this](int) { editConnection(); });
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { editConnection(); });
    }

    void showValues() override {
        PanelFilling filling;
        const D& d = kindDefaults<D>();
        CommonFieldNames common = commonNames();
        showCommonFields<D>(*this, common);
        showConnection();
        showCurrentObjectLabel(12, d.name);
    }

  private:
    // The record's kind is 1-based, while the list index is kind − 1. The read-only box then
    // mirrors the provider text the list shows.
    void showConnection() {
        const D& d = kindDefaults<D>();
        setListIndex(*this, list(3), d.kind - 1);
        setListIndex(*this, list(4), d.connected ? 1 : 0);
        if (auto* providers = control<QComboBox>(list(3)))
            setBoxText(*this, edit(7), providers->currentText().toStdString());
    }
    // The window stores what it confirms; the page then shows the kind and
    // state it left.
    void editConnection() {
        auto* providers = control<QComboBox>(list(3));
        // Without the list, the record's own kind is used.
        const int kind = providers ? providers->currentIndex() + 1 : kindDefaults<D>().kind;
        // Only a result of 1 refreshes the shown kind and state; any other result leaves the page
        // as it was.
        if (editCurrentDataSource(kind) != 1) return;
        PanelFilling filling;
        showConnection();
    }
};

}  // namespace

std::unique_ptr<PanelPage> makeDataSourcePage() {
    PageLayout l;
    l.page = 12;
    l.base = "数据源属性底板图片框";
    l.backing = "数据源属性图片框1";
    l.height = 200;
    // The common rows come first. The provider label, list, read-only box and button then share
    // row 8, and the state takes row 9.
    l.rows = commonFieldRows(commonNames());
    PageRow providers{kRowTops[8], label(12), "MaConMoManConWinLabTitle19",
                      8,           82,        "数据提供者",
                      K::ComboBox, list(3),   &providerList()};
    PageRow box;
    box.top = kRowTops[8];
    box.kind = K::Edit;
    box.control = edit(7);
    box.properties = {{"readOnly", "1"}};
    PageRow button;
    button.top = kRowTops[8];
    button.caption = "…";
    button.kind = K::PictureButton;
    button.control = kButton;
    // Left 172 with width 16 places the button within the provider row, where bind raises it above
    // the box.
    button.left = 172;
    button.width = 16;
    PageRow state{kRowTops[9], label(13),   "MaConMoManConWinLabTitle20", 8, 82, "状态", K::ComboBox,
                  list(4),     &stateList()};
    for (PageRow* r : {&providers, &box, &button, &state}) l.rows.push_back(*r);
    return std::make_unique<DataSourcePage>(std::move(l));
}

}  // namespace pelvanto
