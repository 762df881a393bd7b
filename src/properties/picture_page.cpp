// Page 11, the picture page: the common field group, where the picture
// comes from (embedded, a linked file, a database field), the file and the
// image editor, the data binding, transparency and the transform list.
#include "properties/picture_page.h"

#include <QAbstractButton>

#include "core/translation.h"
#include "datawindows/data_binding_combos.h"
#include "imaging/image_editor_window.h"
#include "platform/prompts.h"
#include "properties/barcode_controls.h"
#include "properties/common_fields.h"
#include "properties/picture_file.h"
#include "properties/picture_transform.h"
#include "properties/property_panel.h"

namespace pelvanto {
namespace {

using K = ControlKind;
using P = PictureObject;

// Each control name is a fixed prefix plus a number, matching the layout rows below.
std::string edit(int n) { return "图片属性编辑框" + std::to_string(n); }
std::string list(int n) { return "图片属性组合框" + std::to_string(n); }
std::string label(int n) { return "图片属性标签" + std::to_string(n); }
const std::string kPicker = "图片属性颜色选择器1";
const std::string kFileButton = "图片属性按钮1";
const std::string kEditButton = "图片属性按钮2";
// A file dialog filter made of pipe-separated description and pattern pairs; it is passed through
// translation before use.
constexpr const char* kFilter =
    "所有图片文件(*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|BMP位图(*.bmp)|*.bmp|JPG图片(*.jpg)|*.jpg|"
    "GIF图片(*.gif)|*.gif|PNG图片(*.png)|*.png";

// Sixteen common field names in CommonFieldNames order, shared by binding, showing and the layout.
CommonFieldNames commonNames() {
    return {edit(3),  edit(4),  edit(5),  edit(6),  edit(1),  edit(2),  list(6),   list(7),
            label(2), label(4), label(5), label(6), label(1), label(3), label(15), label(16)};
}

// The indices are the stored pictureDataType: 0 is embedded, 1 is a linked file and 2 is a
// database, as the file button and enableFieldsByDataType treat them.
const SharedList& dataTypeList() {
    static const SharedList l{
        {"0.图片数据", "1.链接文件", "2.数据库"}, "LabTriImageTrWinZnhboxaText", 7, 722};
    return l;
}
// Five entries; the chosen index goes to applyPictureTransformChoice.
const SharedList& transformList() {
    static const SharedList l{{"0.不处理", "1.水平镜像", "2.垂直镜像", "3.顺时针旋转", "4.逆时针旋转"},
                              "LabTriImageTrWinZnhboxbText",
                              7,
                              722};
    return l;
}

// bind wires every control once and keeps the context for the file and editor buttons; showValues
// refills the controls from the picture defaults.
class PicturePage : public PanelPage {
  public:
    using PanelPage::PanelPage;

    void bind(const BindingContext& context) override {
        context_ = context;
        bindCommonFields<P>(*this, commonNames(), context);
        const RecordState state = kindState<P>();
        // The data type list stores the index and then greys the controls it governs.
        bindList(
            list(1), [](int i) { writeKind<P>([&](P& r) { r.pictureDataType = i; }); },
            [this](int i) { enableFieldsByDataType(i); });
        // The data-source list greys its field list and records a step even
        // on a locked picture; the field list is refilled from the record.
        if (auto* sources = control<ComboBox>(list(3)))
            QObject::connect(sources, &ComboBox::chosen, sources, [this](int i) {
                // The field list is usable only once a source past index 0 is chosen.
                setEnabled(*this, list(4), i > 0);
                if (!kindDefaults<P>().locked) writeKind<P>([&](P& r) { r.dataSourceNumber = i; });
                pushUndoSnapshot();
                if (auto* fields = control<QComboBox>(list(4)))
                    fillFieldNameCombo(kindDefaults<P>().dataSourceNumber, *fields);
            });
        bindList(list(4), [this](int i) {
            auto* fields = control<QComboBox>(list(4));
            // The field's caption is stored with its index, taken from the list's text; it is
            // empty when the list is absent.
            const std::string text = fields ? fields->itemText(i).toStdString() : std::string();
            writeKind<P>([&](P& r) {
                r.dataField = i;
                r.fieldCaption = text;
            });
        });
        bindList(list(2), [this](int i) {
            writeKind<P>([&](P& r) { r.transparent = yesNoValueOf(i); });
            // Index 0 of the yes/no list turns transparency on, which enables the colour caption
            // and picker.
            showTransparency(i == 0);
        });
        if (auto* picker = control(kPicker))
            bindColourField(*picker, context,
                            {state, [](uint32_t c) {
                                 setSwatch(3, c);
                                 writeKind<P>([&](P& r) { r.transparentColour = static_cast<Colour>(c); });
                             }});
        // The transform list records its own step.
        if (auto* l = control<ComboBox>(list(5)))
            QObject::connect(l, &ComboBox::chosen, l, [](int i) { applyPictureTransformChoice(i); });
        if (auto* b = control<QAbstractButton>(kFileButton))
            QObject::connect(b, &QAbstractButton::clicked, b, [this] { choosePictureFile(); });
        if (auto* b = control<QAbstractButton>(kEditButton))
            QObject::connect(b, &QAbstractButton::clicked, b, [this] { editCurrentPicture(); });
    }

    void showValues() override {
        // The filling guard stays alive until the last setter has run.
        PanelFilling filling;
        const P& d = kindDefaults<P>();
        showCommonFields<P>(*this, commonNames());
        setListIndex(*this, list(2), yesNoIndexOf(d.transparent));
        setPickerColour(*this, kPicker, static_cast<uint32_t>(d.transparentColour));
        showTransparency(d.transparent);
        setListIndex(*this, list(1), d.pictureDataType);
        setBoxText(*this, edit(7), d.pictureFile);
        enableFieldsByDataType(d.pictureDataType);
        auto* sources = control<QComboBox>(list(3));
        auto* fields = control<QComboBox>(list(4));
        if (sources && fields) {
            fillDataSourceCombos(*sources, *fields, d);
            // This runs after enableFieldsByDataType, so a database picture with no source chosen
            // still has its field list grey.
            fields->setEnabled(sources->currentIndex() >= 1);
        }
        setSwatch(3, static_cast<uint32_t>(d.transparentColour));
        showCurrentObjectLabel(11, d.name);
    }

    // The file button: an embedded picture takes the file's bytes, a linked
    // one only its path. A file that is no readable picture keeps the old
    // picture and says why.
    void choosePictureFile() {
        FileDialogRequest request;
        request.filter = translateText(7, 722, "LabTriImageTrWinPigDigGnq1", kFilter);
        const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
        if (!chosen) return;
        // The type comes from the list as shown, or from the record when the list is absent.
        const int type = dataTypeIndex();
        // The dialog opens before these checks, so on a locked or database picture a chosen file
        // changes nothing.
        if (kindDefaults<P>().locked || (type != 0 && type != 1)) return;
        const std::string& path = chosen->path;
        if (type == 0) {
            // Embedding reads and checks the whole file first; a refused file leaves both the path
            // and the data as they were.
            PictureFileRead read = readPictureFile(path);
            if (!read.bytes) {
                prompts().messageBox(read.error, 0, "Pelvanto:");
                return;
            }
            const ByteBlock bytes(std::move(*read.bytes));
            writeKind<P>([&](P& r) {
                r.pictureFile = path;
                r.pictureData = bytes;
            });
        } else {
            // A linked picture records only the path; the existing picture data is left in the
            // record.
            writeKind<P>([&](P& r) { r.pictureFile = path; });
        }
        // afterStore is told whether the picture is visible, taken from its hidden flag.
        if (context_.afterStore) context_.afterStore(!kindDefaults<P>().hidden);
    }

    // The image editor on the record's picture; a confirmed edit is embedded.
    void editCurrentPicture() {
        const int type = dataTypeIndex();
        if (program().currentObjectType != P::kTypeCode || (type != 0 && type != 1) ||
            kindDefaults<P>().locked)
            return;
        const std::string path = kindDefaults<P>().pictureFile;
        ByteBlock picture = kindDefaults<P>().pictureData;
        // The editor gets the path and the bytes, with flags saying whether each is present; any
        // result other than 1 leaves the record unchanged.
        if (openImageEditorFromPage(path, !path.empty(), picture, !picture.empty()) != 1) return;
        // A confirmed edit turns the picture into embedded data, so both the list and the record
        // move to type 0.
        setListIndex(*this, list(1), 0);
        writeKind<P>([&](P& r) {
            r.pictureDataType = 0;
            r.pictureFile = path;
            r.pictureData = picture;
        });
        enableFieldsByDataType(0);
        if (context_.afterStore) context_.afterStore(!kindDefaults<P>().hidden);
        // Once the edit is stored, the box beside the editor button shows a translated status
        // text.
        setBoxText(*this, edit(8), translateText(7, 722, "LabTriImageTrWinPubInfo1", "已处理"));
    }

  private:
    // Binds a list to the picture state: store writes the record, and after runs once the step is
    // recorded.
    void bindList(const std::string& name, std::function<void(int)> store,
                  std::function<void(int)> after = {}) {
        if (auto* l = control<ComboBox>(name)) {
            ListField f;
            f.state = kindState<P>();
            f.store = std::move(store);
            f.afterRecorded = after;
            bindListField(*l, context_, f);
            // The governed controls follow the list even on a locked picture.
            if (after)
                QObject::connect(l, &ComboBox::chosen, l, [after](int i) {
                    if (kindDefaults<P>().locked) after(i);
                });
        }
    }
    int dataTypeIndex() const {
        auto* l = control<QComboBox>(list(1));
        // Falls back to the record's type when the list is missing.
        return l ? l->currentIndex() : kindDefaults<P>().pictureDataType;
    }
    // Type 2 turns the file row off and the source rows on; types 0, 1 and any other value do the
    // opposite.
    void enableFieldsByDataType(int type) {
        const bool database = type == 2;
        setEnabled(*this, kFileButton, !database);
        setEnabled(*this, edit(7), !database);
        setEnabled(*this, list(3), database);
        setEnabled(*this, list(4), database);
        setCaptionUsable(control(label(8)), !database);
        setCaptionUsable(control(label(11)), database);
        setCaptionUsable(control(label(12)), database);
    }
    // The transparent colour caption and picker are usable only while transparency is on.
    void showTransparency(bool on) {
        setCaptionUsable(control(label(10)), on);
        setEnabled(*this, kPicker, on);
    }

    BindingContext context_;
};

// A layout row captioned by label(labelNo); the false flag and the blanks count pass straight to
// pageRow.
PageRow row(int top, int labelNo, const char* caption, const std::string& key, int module, int window, K kind,
            std::string control, const SharedList* shared = nullptr, int blanks = 0) {
    return pageRow(top, label(labelNo), caption, key, module, window, kind, std::move(control), shared, false,
                   blanks);
}

}  // namespace

// Common rows come first, then this page's rows from top 138 to 258, in a page base 370 high; the
// file and editor buttons share rows 155 and 172 with their boxes.
std::unique_ptr<PanelPage> makePicturePage() {
    PageLayout l;
    l.page = 11;
    l.base = "图片属性底板图片框";
    l.backing = "图片属性图片框1";
    l.height = 370;
    l.widthBox = edit(1);
    l.heightBox = edit(2);
    l.rows = commonFieldRows(commonNames());
    std::vector<PageRow> rows = {
        row(138, 7, "图片数据类型", "LabTriImageTrWinFnzboxTitle1", 7, 722, K::ComboBox, list(1),
            &dataTypeList()),
        row(155, 8, "图片", "LabTriImageTrWinLabelTitle1", 7, 722, K::Edit, edit(7), nullptr, 2),
        pageButton(155, kFileButton),
        row(172, 14, "编辑图片", "LabTriImageTrWinLabelTitle5", 7, 722, K::Edit, edit(8), nullptr, 2),
        pageButton(172, kEditButton),
        row(189, 11, "数据源名", "LabTriBarCodeTrWinLabelTitle11", 7, 712, K::ComboBox, list(3), nullptr, 2),
        row(206, 12, "连接字段", "LabTriBarCodeTrWinLabelTitle2", 7, 712, K::ComboBox, list(4), nullptr, 2),
        row(224, 9, "透明处理", "LabTriImageTrWinLabelTitle2", 7, 722, K::ComboBox, list(2), &yesNoList()),
        row(241, 10, "透明颜色", "LabTriImageTrWinLabelTitle3", 7, 722, K::ColourPicker, kPicker, nullptr, 2),
        row(258, 13, "旋转镜像", "LabTriImageTrWinLabelTitle4", 7, 722, K::ComboBox, list(5),
            &transformList()),
    };
    l.rows.insert(l.rows.end(), rows.begin(), rows.end());
    return std::make_unique<PicturePage>(std::move(l));
}

// Lets other code run the image editor on page 11; nothing happens without a panel or when that
// page is not a PicturePage.
void editCurrentPicture() {
    PropertyPanel* panel = propertyPanel();
    if (auto* page = panel ? dynamic_cast<PicturePage*>(panel->page(11)) : nullptr)
        page->editCurrentPicture();
}

}  // namespace pelvanto
