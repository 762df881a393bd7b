/*
 * Builds the picture property window from control tables and ties its controls to the
 * PictureObject defaults record. pictureLayout and pictureControls describe the frame and the
 * controls. The bind functions attach handlers that write edits through writeKind, and
 * fillPictureWindow then copies the record into the controls with the window's fill gate raised.
 * The data-type choice decides which source controls are enabled and which inner tab shows, and
 * both the file button and the picture editor do nothing on a locked record or for the database
 * type.
 */
#include "properties/windows/picture_window.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "core/translation.h"
#include "datawindows/data_binding_combos.h"
#include "imaging/image_editor_window.h"
#include "platform/process_info.h"
#include "platform/prompts.h"
#include "properties/picture_file.h"
#include "properties/picture_history.h"
#include "properties/windows/general_page.h"
#include "surface/picture_store.h"

namespace pelvanto {

namespace {

// Translation window for this window's own captions; the shared rows use 711 and the database rows
// use 712.
constexpr int kWindow = 722;
constexpr uint32_t kGreyText = 0x808080;
// Pairs of a description and a pattern, separated by "|": five pairs, from all picture types down
// to PNG only, used as the dialog filter after translation.
constexpr const char* kFilter =
    "所有图片文件(*.bmp;*.jpg;*.gif;*.png)|*.bmp;*.jpg;*.gif;*.png|BMP位图(*.bmp)|*.bmp|JPG图片(*.jpg)|*.jpg|"
    "GIF图片(*.gif)|*.gif|PNG图片(*.png)|*.png";

// Control names of the window.
constexpr const char* kTransparency = "图片属性组合框2";
constexpr const char* kTransparentColour = "图片属性颜色选择器1";
constexpr const char* kTransparentLabel = "图片属性标签10";
constexpr const char* kOperation = "图片属性组合框5";
constexpr const char* kDataType = "图片属性组合框1";
constexpr const char* kSources = "图片属性组合框3";
constexpr const char* kFields = "图片属性组合框4";
constexpr const char* kPictureBox = "图片属性图片框11";
constexpr const char* kPathBox = "图片属性编辑框7";
constexpr const char* kEditedBox = "图片属性编辑框8";
constexpr const char* kFileButton = "图片属性按钮1";
constexpr const char* kEditButton = "图片属性按钮2";
constexpr const char* kSourceTabs = "图片属性选择夹2";

// Built once, on the first call. The prefix "图片属性" makes the frame name its pages "图片属性页1" (常规)
// and "图片属性页2" (数据源) and its check boxes "图片属性选择框1" and "2", the names that pictureControls and
// the flag bindings use. The tab captions take their keys from this window, not from the shared
// 711.
const PropertyWindowLayout& pictureLayout() {
    static const PropertyWindowLayout layout = [] {
        PropertyWindowLayout l{
            "PicturePropertiesWindow", "图片属性", "LabTriImageTrWinTitle1", kWindow, "图片属性", 446, 343,
            {"常规", "数据源"}};
        l.pageKey = "LabTriImageTrWinSelFoldaName";
        l.pageKeyWindow = kWindow;
        return l;
    }();
    return layout;
}

const GeneralLayout& pictureGeneral() {
    static const GeneralLayout g{"图片属性页1",
                                 "图片属性分组框1",
                                 {"图片属性编辑框3", "图片属性编辑框4", "图片属性编辑框5", "图片属性编辑框6",
                                  "图片属性编辑框1", "图片属性编辑框2"},
                                 {"图片属性标签2", "图片属性标签4", "图片属性标签5", "图片属性标签6",
                                  "图片属性标签1", "图片属性标签3"},
                                 {"图片属性标签7", "图片属性标签15", "图片属性标签16", "图片属性标签17"}};
    return g;
}

// Adds the item key only when one is given, then one "item" per entry in order, so a list index
// equals the entry's position; kSources and kFields start empty and are filled later.
ControlDefinition list(const std::string& name, const std::string& parent, int x, int y, int width,
                       const std::vector<std::string>& items, const std::string& key, int window) {
    ControlProperties properties;
    if (!key.empty()) properties.push_back({"itemKey", key});
    for (const std::string& item : items) properties.push_back({"item", item});
    ControlDefinition c = windowControl(ControlKind::ComboBox, name, parent, x, y, width, properties);
    c.captionModule = 7;
    c.captionWindow = window;
    return c;
}

ControlDefinition ellipsisButton(const std::string& name, const std::string& parent, int x, int y) {
    ControlDefinition c = windowControl(ControlKind::PictureButton, name, parent, x, y, 24);
    c.caption = "…";
    return c;
}

ControlDefinition sourcePage(const std::string& name, const std::string& caption) {
    ControlDefinition c = windowControl(ControlKind::Page, name, kSourceTabs, 0, 0, 0);
    c.caption = caption;
    return c;
}

// Adds the appearance group on page 1 to the general-page rows. On page 2 it adds the data-type
// group and an inner tab control whose pages are "图片属性页3" (index 0, embedded and linked) and
// "图片属性页4" (index 1, database). The tab control precedes its pages, and each group or page
// precedes the controls placed in it.
std::vector<ControlDefinition> pictureControls() {
    std::vector<ControlDefinition> c = generalPageControls(pictureGeneral());
    const std::string general = "图片属性页1", source = "图片属性页2";
    const std::string style = "图片属性分组框2", kind = "图片属性分组框4", database = "图片属性分组框5";
    // Placed below the data-type group, which ends at 6 + 46 = 52, and uses module 7 and this
    // window for its page captions.
    ControlDefinition tabs = windowControl(ControlKind::TabPages, kSourceTabs, source, 10, 58, 396,
                                           {{"itemKey", "LabTriImageTrWinSelFoldbName"}});
    tabs.height = 170;
    tabs.captionModule = 7;
    tabs.captionWindow = kWindow;
    ControlDefinition pictureBox =
        windowControl(ControlKind::PictureBox, kPictureBox, "图片属性页3", 10, 8, 110);
    pictureBox.height = 110;
    ControlDefinition typeGroup =
        windowGroup(kind, source, 10, 6, 396, 46, "LabTriImageTrWinFnzboxTitle1", kWindow, "图片数据类型");
    c.insert(
        c.end(),
        {
            windowGroup(style, general, 15, 154, 362, 80, "LabTriLabPagWinFnzboxTitle2", 711, "外观样式"),
            windowLabel("图片属性标签9", style, 20, 22, 68, "LabTriImageTrWinLabelTitle2", kWindow,
                        "透明处理"),
            list(kTransparency, style, 92, 22, 70, yesNoList().items, "LabTriLabPagWinZnhboxcText", 711),
            windowLabel(kTransparentLabel, style, 186, 22, 68, "LabTriImageTrWinLabelTitle3", kWindow,
                        "透明颜色"),
            windowControl(ControlKind::ColourPicker, kTransparentColour, style, 258, 22, 92),
            windowLabel("图片属性标签13", style, 20, 50, 68, "LabTriImageTrWinLabelTitle4", kWindow,
                        "旋转镜像"),
            list(kOperation, style, 92, 50, 120,
                 {"0.不处理", "1.水平镜像", "2.垂直镜像", "3.顺时针旋转", "4.逆时针旋转"},
                 "LabTriImageTrWinZnhboxbText", kWindow),
            typeGroup,
            list(kDataType, kind, 12, 18, 150, {"0.图片数据", "1.链接文件", "2.数据库"},
                 "LabTriImageTrWinZnhboxaText", kWindow),
            tabs,
            sourcePage("图片属性页3", "嵌入与连接"),
            sourcePage("图片属性页4", "数据库"),
            pictureBox,
            windowLabel("图片属性标签8", "图片属性页3", 130, 24, 60, "LabTriImageTrWinLabelTitle1", kWindow,
                        "图片"),
            windowControl(ControlKind::Edit, kPathBox, "图片属性页3", 194, 24, 160, {{"readOnly", "1"}}),
            ellipsisButton(kFileButton, "图片属性页3", 358, 24),
            windowLabel("图片属性标签14", "图片属性页3", 130, 60, 60, "LabTriImageTrWinLabelTitle5", kWindow,
                        "编辑图片"),
            windowControl(ControlKind::Edit, kEditedBox, "图片属性页3", 194, 60, 160, {{"readOnly", "1"}}),
            ellipsisButton(kEditButton, "图片属性页3", 358, 60),
            windowGroup(database, "图片属性页4", 10, 8, 372, 90, "LabTriBarCodeTrWinFnzboxTitle6", 712,
                        "连接数据库"),
            windowLabel("图片属性标签11", database, 12, 24, 68, "LabTriBarCodeTrWinLabelTitle11", 712,
                        "数据源名"),
            list(kSources, database, 84, 24, 200, {}, {}, 712),
            windowLabel("图片属性标签12", database, 12, 56, 68, "LabTriBarCodeTrWinLabelTitle2", 712,
                        "连接字段"),
            list(kFields, database, 84, 56, 200, {}, {}, 712),
        });
    return c;
}

PictureObject& defaults() { return kindDefaults<PictureObject>(); }
bool locked() { return defaults().locked; }

// Returns -1 when the list is missing; chooseFile and editPicture treat that as neither embedded
// nor linked and do nothing.
int currentIndex(PropertyWindow& w, const char* name) {
    auto* box = w.control<QComboBox>(name);
    return box ? box->currentIndex() : -1;
}

// Bytes that do not decode clear the box. Otherwise the picture is scaled to fit and keeps its
// proportions: 400 by 200 in the 110 by 110 box becomes 110 by 55.
void showPicture(PropertyWindow& w, const ByteBlock& bytes) {
    auto* box = w.control<QLabel>(kPictureBox);
    if (!box) return;
    const std::optional<QImage> image = decodePicture(bytes.bytes());
    if (!image) {
        box->clear();
        return;
    }
    box->setPixmap(
        QPixmap::fromImage(image->scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A linked file is read only when it is a regular picture file under the
// size limit, as the panel reads it.
std::optional<ByteBlock> readPictureBytes(const std::string& path) {
    PictureFileRead read = readPictureFile(path);
    if (!read.bytes) return std::nullopt;
    return ByteBlock(std::move(*read.bytes));
}

// The picture box shows the embedded picture, or for the other kinds the
// file the record names (nothing when it cannot be read).
void showRecordPicture(PropertyWindow& w) {
    // Types 1 and 2 both read the file path, so a database picture shows whatever file the record
    // last named.
    const PictureObject& d = defaults();
    showPicture(
        w, d.pictureDataType == 0 ? d.pictureData : readPictureBytes(d.pictureFile).value_or(ByteBlock()));
}

// Index 0 means transparency on, because the list's store sets transparent for it. It turns the
// colour label black and enables the picker; any other index greys the label and disables the
// picker.
void showTransparencyChoice(PropertyWindow& w, int index) {
    if (auto* label = w.control(kTransparentLabel)) setTextColour(*label, index == 0 ? 0 : kGreyText);
    setWindowEnabled(w, kTransparentColour, index == 0);
}

// For type 2, the file button and path box are disabled and the source list is enabled. The field
// list is enabled only once a source past entry 0 is chosen, the labels swap black and grey, and
// the inner tabs show page 4. Types 0 and 1 reverse all of this and show page 3. The edit button
// and the edited box are not touched.
void enableByDataType(PropertyWindow& w, int type) {
    const bool database = type == 2;
    setWindowEnabled(w, kFileButton, !database);
    setWindowEnabled(w, kPathBox, !database);
    setWindowEnabled(w, kSources, database);
    setWindowEnabled(w, kFields, database && currentIndex(w, kSources) > 0);
    if (auto* label = w.control("图片属性标签8")) setTextColour(*label, database ? kGreyText : 0);
    for (const char* name : {"图片属性标签11", "图片属性标签12"})
        if (auto* label = w.control(name)) setTextColour(*label, database ? 0 : kGreyText);
    if (auto* tabs = w.control<QTabWidget>(kSourceTabs)) tabs->setCurrentIndex(database ? 1 : 0);
}

// code must be 1 to 4, the mirror or rotation entry. Only the operation list's store calls this,
// and it sends index 0 to clearOperations instead, so counters[code - 1] stays in range.
void addOperation(int code) {
    writeKind<PictureObject>([code](PictureObject& r) {
        // The four operation counters, in code order.
        int32_t* counters[] = {&r.transformReserved1, &r.transformReserved2, &r.transformReserved3,
                               &r.transformReserved4};
        *counters[code - 1] += 1;
        r.transformHistory = appendPictureOperation(r.transformHistory, code);
    });
    // Pending events run first. The fold then reads the history back from the record after the
    // first write, and a second writeKind stores the folded string.
    letPendingEventsRun();
    // Only a repeated mirror left to right folds here (a pair goes, two
    // quarter turns and the mirror become the other mirror).
    const std::string folded = foldPictureHistory(defaults().transformHistory, 1);
    writeKind<PictureObject>([&](PictureObject& r) { r.transformHistory = folded; });
}

void clearOperations() {
    writeKind<PictureObject>([](PictureObject& r) {
        r.transformHistory.clear();
        r.transformReserved1 = r.transformReserved2 = 0;
        r.transformReserved3 = r.transformReserved4 = 0;
    });
}

// A file that holds no readable picture keeps the picture the object has.
void chooseFile(PropertyWindow& w) {
    FileDialogRequest request;
    request.filter = translateText(7, kWindow, "LabTriImageTrWinPigDigGnq1", kFilter);
    // The dialog opens before any check. A cancelled choice, a locked record or a type other than
    // 0 or 1 (including -1) ends the call only after the user has chosen.
    const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
    const int type = currentIndex(w, kDataType);
    if (!chosen || locked() || (type != 0 && type != 1)) return;
    PictureFileRead read = readPictureFile(chosen->path);
    // Shows the reader's own error text and leaves the record unchanged.
    if (!read.bytes) {
        prompts().messageBox(read.error, 0, "Pelvanto:");
        return;
    }
    const std::optional<ByteBlock> bytes = ByteBlock(std::move(*read.bytes));
    showPicture(w, *bytes);
    // The path is stored for both types, but the bytes only for type 0. A linked picture keeps
    // just its file name and is read again whenever it is shown.
    writeKind<PictureObject>([&](PictureObject& r) {
        r.pictureFile = chosen->path;
        if (type == 0) r.pictureData = *bytes;
    });
}

void editPicture(PropertyWindow& w) {
    const int type = currentIndex(w, kDataType);
    if ((type != 0 && type != 1) || locked()) return;
    // The editor works on a copy of the embedded bytes together with the file path, and only a
    // return of 1 lets its result in.
    ByteBlock picture = defaults().pictureData;
    if (openImageEditorFromWindow(defaults().pictureFile, true, picture, true) != 1) return;
    // An edited picture is always stored embedded: the type list and the record both switch to 0,
    // so a linked picture becomes embedded.
    if (auto* box = w.control<QComboBox>(kDataType)) box->setCurrentIndex(0);
    writeKind<PictureObject>([&](PictureObject& r) {
        r.pictureDataType = 0;
        r.pictureData = picture;
    });
    showPicture(w, picture);
    showWindowText(w, kEditedBox, translateText(7, kWindow, "LabTriImageTrWinPubInfo1", "已处理"));
}

void bindLists(PropertyWindow& w) {
    const RecordState state = kindState<PictureObject>();
    const BindingContext context = w.bindingContext();
    if (auto* box = w.control<ComboBox>(kTransparency)) {
        // A locked record leaves even the colour row as it is.
        ListField f;
        f.state = state;
        f.store = [&w](int index) {
            writeKind<PictureObject>([&](PictureObject& r) { r.transparent = index == 0; });
            showTransparencyChoice(w, index);
        };
        bindListField(*box, context, f);
    }
    if (auto* picker = w.control(kTransparentColour))
        bindColourField(*picker, context,
                        {state, [](uint32_t c) {
                             writeKind<PictureObject>([&](PictureObject& r) { r.transparentColour = c; });
                         }});
    if (auto* box = w.control<ComboBox>(kOperation)) {
        ListField f;
        f.state = state;
        // Index 0 empties the history and counters. Indexes 1 to 4 each add one operation, so the
        // same mirror chosen twice is recorded twice before folding.
        f.store = [](int index) { index == 0 ? clearOperations() : addOperation(index); };
        bindListField(*box, context, f);
    }
    if (auto* box = w.control<ComboBox>(kDataType)) {
        ListField f;
        f.state = state;
        // The enabling follows the choice also on a locked record.
        f.companion = [&w](int index) { enableByDataType(w, index); };
        f.store = [](int index) {
            writeKind<PictureObject>([&](PictureObject& r) { r.pictureDataType = index; });
        };
        bindListField(*box, context, f);
    }
    if (auto* box = w.control<ComboBox>(kSources)) {
        ListField f;
        f.state = state;
        f.companion = [&w](int index) { setWindowEnabled(w, kFields, index > 0); };
        f.store = [](int index) {
            writeKind<PictureObject>([&](PictureObject& r) { r.dataSourceNumber = index; });
        };
        bindListField(*box, context, f);
        // Refills the field names for the source number held in the record. The new choice is seen
        // here only once the store above has written it.
        QObject::connect(box, &QComboBox::activated, &w, [&w] {
            if (auto* fields = w.control<QComboBox>(kFields))
                fillFieldNameCombo(defaults().dataSourceNumber, *fields);
        });
    }
    if (auto* box = w.control<ComboBox>(kFields)) {
        ListField f;
        f.state = state;
        // Keeps the field index together with that entry's text, so the record holds the name the
        // list shows.
        f.store = [box](int index) {
            const std::string name = box->itemText(index).toStdString();
            writeKind<PictureObject>([&](PictureObject& r) {
                r.dataField = index;
                r.fieldCaption = name;
            });
        };
        bindListField(*box, context, f);
    }
}

void bindButtons(PropertyWindow& w) {
    if (auto* b = w.control<QPushButton>(kFileButton))
        QObject::connect(b, &QPushButton::clicked, &w, [&w] { chooseFile(w); });
    if (auto* b = w.control<QPushButton>(kEditButton))
        QObject::connect(b, &QPushButton::clicked, &w, [&w] { editPicture(w); });
}

// The fill runs inside fillWith, so the bindings' context reports filling while the controls
// change. The source lists are filled before enableByDataType because it reads the source index to
// decide whether the field list is enabled.
void fillPictureWindow(PropertyWindow& w) {
    w.fillWith([&] {
        const PictureObject& d = defaults();
        showGeneralFields<PictureObject>(w, pictureGeneral().boxes);
        showFlagBoxes<PictureObject>(w, "图片属性选择框1", "图片属性选择框2");
        if (auto* box = w.control<QComboBox>(kTransparency))
            box->setCurrentIndex(yesNoIndexOf(d.transparent));
        showPickerColour(w.control(kTransparentColour), d.transparentColour);
        showTransparencyChoice(w, yesNoIndexOf(d.transparent));
        if (auto* box = w.control<QComboBox>(kDataType)) box->setCurrentIndex(d.pictureDataType);
        showWindowText(w, kPathBox, d.pictureFile);
        showRecordPicture(w);
        auto* sources = w.control<QComboBox>(kSources);
        auto* fields = w.control<QComboBox>(kFields);
        if (sources && fields) fillDataSourceCombos(*sources, *fields, d);
        enableByDataType(w, d.pictureDataType);
    });
}

}  // namespace

// Bindings are attached first and the fill runs last with the gate raised, so the controls start
// from the record. The caller owns the returned window.
std::unique_ptr<PropertyWindow> makePicturePropertiesWindow() {
    auto w = std::make_unique<PropertyWindow>(pictureLayout(), pictureControls());
    bindGeneralFields<PictureObject>(*w, pictureGeneral().boxes);
    bindFlagBoxes<PictureObject>(*w, "图片属性选择框1", "图片属性选择框2");
    bindLists(*w);
    bindButtons(*w);
    fillPictureWindow(*w);
    return w;
}

// The temporary window lives until exec returns and is destroyed at the end of the statement.
void openPicturePropertiesWindow() { runPropertyWindow(*makePicturePropertiesWindow()); }

}  // namespace pelvanto
