/*
 * Defines and runs the modal page header settings dialog. The window definition lists every
 * control with its position and translation key. The constructor builds the controls, loads their
 * values from program().headerSettingsCopy, and only then connects their signals. The position and
 * alignment lists set the margin captions and decide whether the margin boxes are enabled. The
 * content radio buttons enable one group of controls, and OK writes every control back into the
 * copy before accepting.
 */
#include "setup/page_header_window.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/program.h"
#include "core/translation.h"
#include "datawindows/window_help.h"
#include "platform/numbers.h"
#include "setup/settings_box_wiring.h"
#include "setup/working_copy_font.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

constexpr const char* kPosition = "页眉设置组合框1";
constexpr const char* kAlignment = "页眉设置组合框2";
constexpr const char* kObjects = "页眉设置组合框3";
constexpr const char* kVertical = "页眉设置编辑框1";
constexpr const char* kHorizontal = "页眉设置编辑框2";
constexpr const char* kText = "页眉设置编辑框3";
constexpr const char* kFile = "页眉设置编辑框4";
constexpr const char* kFontButton = "页眉设置按钮4";
constexpr const char* kBrowse = "页眉设置按钮5";
constexpr const char* kContent[] = {"页眉设置单选框1", "页眉设置单选框2", "页眉设置单选框3"};
// Index of the custom entry in the alignment list; the margin boxes are editable only while it is
// chosen.
constexpr int kCustomAlignment = 3;

// Translated texts of module 7, window 72, the numbers this window's definition carries.
std::string tr72(const char* key, const char* text) { return translateText(7, 72, key, text); }

using K = ControlKind;
ControlDefinition control(K kind, const char* name, int x, int y, int w, int h, const char* key = "",
                          const char* caption = "", ControlProperties props = {}) {
    return {kind, name, "", x, y, w, h, key, caption, 0, 0, true, std::move(props)};
}
ControlDefinition button70(const char* name, int x, int y, int w, const char* key, const char* caption) {
    // Picture buttons are 26 high and take their captions from module 7, window 70, unlike the
    // window's own texts.
    return {K::PictureButton, name, "", x, y, w, 26, key, caption, 7, 70};
}
// The box and its spin arrows (16 wide, beside its right edge) end before the unit label at 304.
ControlDefinition marginBox(const char* name, int y) {
    // Both boxes start disabled, and showMarginCaptions enables them only for custom alignment. At
    // x 244 with width 42 a box ends at 286, and its arrows end at 302.
    return control(K::Edit, name, 244, y, 42, 22, "", "",
                   {{"spin", "1"}, {"input", "decimal"}, {"enabled", "0"}});
}

template <class T>
T* widget(QWidget& w, const char* name) {
    return findControl<T>(w, name);
}

}  // namespace

const WindowDefinition& pageHeaderWindowDefinition() {
    // Built on the first call and kept; every caller gets the same definition.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "PageHeaderWindow";
        w.captionKey = "LabTriPameiSetWinTitle1";
        w.caption = "页眉设置";
        w.module = 7;
        w.window = 72;
        w.width = 371;
        w.height = 282;
        // Being frameless, the window supplies its own draggable title label and close button in
        // its control list.
        w.frameless = true;
        w.controls = {
            control(K::Shape, "外形框", 0, 0, 371, 282),
            control(K::Label, "标签", 1, 1, 343, 22, "LabTriPameiSetWinTitle1", "页眉设置",
                    {{"drag", "1"}, {"backColour", "8404992"}, {"textColour", "16777215"}}),
            control(K::PictureButton, "关闭", 346, 2, 22, 20, "", "×", {{"skin", "0"}}),
            control(K::Label, "页眉设置标签1", 14, 34, 70, 20, "LabTriPameiSetWinLabTitle1", "页眉位置："),
            control(K::ComboBox, kPosition, 86, 32, 104, 22, "", "",
                    {{"item", "页面顶部"}, {"item", "页面底部"}, {"itemKey", "LabTriPameiSetWinZhkATitle"}}),
            control(K::Label, "页眉设置标签4", 196, 34, 46, 20, "LabTriPameiSetWinLabTitle4", "顶边距："),
            marginBox(kVertical, 32),
            control(K::Label, "页眉设置标签3", 304, 34, 62, 20, "LabTriPameiSetWinLabTitle3", "毫米(mm)"),
            control(K::Label, "页眉设置标签2", 14, 64, 70, 20, "LabTriPameiSetWinLabTitle2", "对齐方式："),
            control(K::ComboBox, kAlignment, 86, 62, 104, 22, "", "",
                    {{"item", "左侧"},
                     {"item", "居中"},
                     {"item", "右侧"},
                     {"item", "自定义"},
                     {"itemKey", "LabTriPameiSetWinZhkBTitle"}}),
            control(K::Label, "页眉设置标签5", 196, 64, 46, 20, "LabTriPameiSetWinLabTitle5", "左边距："),
            marginBox(kHorizontal, 62),
            control(K::Label, "页眉设置标签6", 304, 64, 62, 20, "LabTriPameiSetWinLabTitle3", "毫米(mm)"),
            control(K::Shape, "页眉设置分隔线", 10, 92, 351, 1),
            control(K::Label, "页眉设置标签7", 14, 98, 70, 20, "LabTriPameiSetWinLabTitle6", "内容："),
            control(K::RadioButton, kContent[0], 24, 122, 60, 22, "LabTriPameiSetWinOnSelTitle1", "文字"),
            control(K::Edit, kText, 86, 122, 200, 22),
            button70(kFontButton, 292, 120, 66, "LabTriPubTriInfo84", "字体"),
            control(K::RadioButton, kContent[1], 24, 148, 300, 22, "LabTriPameiSetWinOnSelTitle2",
                    "选择对象（当前标签对象图形）"),
            control(K::Label, "页眉设置标签8", 40, 174, 44, 20, "LabTriPameiSetWinLabTitle7", "对象："),
            control(K::ComboBox, kObjects, 86, 172, 272, 22),
            control(K::RadioButton, kContent[2], 24, 198, 200, 22, "LabTriPameiSetWinOnSelTitle3",
                    "选择标签文件"),
            control(K::Label, "页眉设置标签9", 40, 224, 44, 20, "LabTriPameiSetWinLabTitle8", "文件："),
            control(K::Edit, kFile, 86, 222, 240, 22),
            {K::PictureButton, kBrowse, "", 330, 220, 28, 26, "", "..."},
            button70("页眉设置按钮1", 96, 250, 84, "LabTriPubTriInfo72", "确定(O)"),
            button70("页眉设置按钮2", 186, 250, 84, "LabTriPubTriInfo73", "取消(C)"),
            button70("页眉设置按钮3", 276, 250, 84, "LabTriPubTriInfo74", "帮助(H)"),
            {K::Board, "按钮绘制画板", "", 0, 0, 0, 0, "", "", 0, 0, false, {{"backColour", "14872047"}}},
        };
        return w;
    }();
    return definition;
}

PageHeaderWindow::PageHeaderWindow(QWidget* parent) : QDialog(parent) {
    // The controls must exist before loadHeaderWindow, which finds them by name; each lookup below
    // skips a control it cannot find.
    buildWindow(pageHeaderWindowDefinition(), *this);
    setModal(true);
    // Loading runs before any handler is connected, so filling the lists reaches no handler;
    // loadHeaderWindow calls showMarginCaptions itself.
    loadHeaderWindow();
    if (auto* c = widget<ComboBox>(*this, kPosition))
        connect(c, &ComboBox::chosen, this, [this] { showMarginCaptions(); });
    if (auto* c = widget<ComboBox>(*this, kAlignment))
        connect(c, &ComboBox::chosen, this, [this] { showMarginCaptions(); });
    // The margin boxes' arrows step by the Margin rules of the shared wiring.
    for (const char* name : {kVertical, kHorizontal})
        if (auto* box = widget<EditBox>(*this, name)) connectSpinSteps(*this, *box, SettingsBox::Margin);
    // kind is 1-based here, as setHeaderContentKind expects, while the stored contentKind is
    // 0-based.
    for (int kind = 1; kind <= 3; ++kind)
        if (auto* r = widget<QRadioButton>(*this, kContent[kind - 1]))
            connect(r, &QRadioButton::clicked, this, [this, kind] { setHeaderContentKind(kind); });
    if (auto* b = widget<QPushButton>(*this, kFontButton))
        connect(b, &QPushButton::clicked, this, [this] { chooseFont(); });
    if (auto* b = widget<QPushButton>(*this, kBrowse))
        connect(b, &QPushButton::clicked, this, [this] { chooseLabelFile(); });
    // Only OK stores: storeHeaderSettings writes every field and then accepts the dialog.
    if (auto* ok = widget<QPushButton>(*this, "页眉设置按钮1"))
        connect(ok, &QPushButton::clicked, this, &PageHeaderWindow::storeHeaderSettings);
    for (const char* name : {"页眉设置按钮2", "关闭"})
        if (auto* b = widget<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
    takeHelpFile(*this, 49);
    connectHelpButton(*this, widget<QPushButton>(*this, "页眉设置按钮3"));
}

void PageHeaderWindow::loadHeaderWindow() {
    const PageHeaderSettings& r = program().headerSettingsCopy;
    // objects_ is kept so OK can map the chosen row back through storeHeaderObject, which needs
    // the same list the rows were filled from.
    objects_ = headerObjectChoices(program().currentDocument,
                                   tr72("LabTriPameiSetWinPubInfo1", "----------请选择图形----------"));
    if (auto* list = widget<ComboBox>(*this, kObjects)) {
        list->clear();
        // Rows follow objects_'s order, so a row index is an objects_ index; each row carries its
        // type code as item data.
        for (const HeaderObjectChoice& o : objects_)
            list->addItem(QString::fromStdString(o.text), o.typeCode);
        // headerObjectIndex returns -1 when no object sits on the stored layer, and the closing
        // entry is never the one preselected.
        list->setCurrentIndex(headerObjectIndex(objects_, r.objectRef));
    }
    if (auto* c = widget<ComboBox>(*this, kPosition)) c->setCurrentIndex(r.position);
    if (auto* c = widget<ComboBox>(*this, kAlignment)) c->setCurrentIndex(r.alignment);
    if (auto* box = widget<EditBox>(*this, kVertical))
        box->setText(QString::fromStdString(formatFixed(r.verticalMargin, 2)));
    if (auto* box = widget<EditBox>(*this, kHorizontal))
        box->setText(QString::fromStdString(formatFixed(r.horizontalMargin, 2)));
    // Called after both lists are set, so the captions and the enabled state of the margin boxes
    // match the loaded position and alignment.
    showMarginCaptions();
    if (auto* box = widget<EditBox>(*this, kText)) box->setText(QString::fromStdString(r.text));
    if (auto* box = widget<EditBox>(*this, kFile)) box->setText(QString::fromStdString(r.labelFile));
    // font_ is the window's own copy; chooseFont edits it, and only OK stores it.
    font_ = fontChoiceOf(r);
    // contentKind 0 to 2 maps to radio 1 to 3, and any other value falls back to the text option;
    // for example contentKind 1 checks the object radio.
    const int kind = r.contentKind >= 0 && r.contentKind <= 2 ? r.contentKind + 1 : 1;
    if (auto* option = widget<QRadioButton>(*this, kContent[kind - 1])) option->setChecked(true);
    // setChecked does not emit clicked, so the enabling is applied by a direct call.
    setHeaderContentKind(kind);
}

void PageHeaderWindow::showMarginCaptions() {
    // A missing list counts as index 0.
    const int position =
        widget<ComboBox>(*this, kPosition) ? widget<ComboBox>(*this, kPosition)->currentIndex() : 0;
    const int alignment =
        widget<ComboBox>(*this, kAlignment) ? widget<ComboBox>(*this, kAlignment)->currentIndex() : 0;
    // Position 0 (page top) gives the vertical box the top-margin caption, and any other index
    // gives it the bottom-margin caption.
    if (auto* l = widget<QLabel>(*this, "页眉设置标签4"))
        l->setText(QString::fromStdString(position == 0 ? tr72("LabTriPameiSetWinPubInfo2", "顶边距")
                                                        : tr72("LabTriPameiSetWinPubInfo3", "底边距")));
    // Only right alignment (index 2) switches the caption; left, centre and custom keep the
    // left-margin caption.
    if (auto* l = widget<QLabel>(*this, "页眉设置标签5"))
        l->setText(QString::fromStdString(alignment == 2 ? tr72("LabTriPameiSetWinPubInfo4", "右边距")
                                                         : tr72("LabTriPameiSetWinPubInfo5", "左边距")));
    for (const char* name : {kVertical, kHorizontal})
        if (auto* box = widget<EditBox>(*this, name)) box->setEnabled(alignment == kCustomAlignment);
}

void PageHeaderWindow::setHeaderContentKind(int kind) {
    const auto enable = [this](const char* name, bool on) {
        // findControl<QWidget> finds a control of any kind, and a missing one is skipped.
        if (auto* w = findControl<QWidget>(*this, name)) w->setEnabled(on);
    };
    // Only the chosen kind's controls stay enabled; a kind outside 1 to 3 disables all five.
    enable(kText, kind == 1);
    enable(kFontButton, kind == 1);
    enable(kObjects, kind == 2);
    enable(kFile, kind == 3);
    enable(kBrowse, kind == 3);
}

// The font dialog edits font_ together with the program's chosen flag, which storeChosenFont reads
// again on OK.
void PageHeaderWindow::chooseFont() { chooseWorkingCopyFont(font_, program().headerFontChosen); }

void PageHeaderWindow::chooseLabelFile() {
    FileDialogRequest request;
    // The filter text comes from module 7, window 70, the same set the buttons use.
    request.filter = translateText(7, 70, "LabTriPubTriInfo85", "标签文件(*.kvx)|*.kvx");
    if (auto* box = widget<EditBox>(*this, kFile)) {
        // The dialog opens on the box's current text; when no result comes back, the box is left
        // unchanged.
        request.fileName = box->text().toStdString();
        if (const auto result = prompts().openFileDialog(request))
            box->setText(QString::fromStdString(result->path));
    }
}

void PageHeaderWindow::storeHeaderSettings() {
    PageHeaderSettings& r = program().headerSettingsCopy;
    if (auto* c = widget<ComboBox>(*this, kPosition)) r.position = c->currentIndex();
    if (auto* c = widget<ComboBox>(*this, kAlignment)) r.alignment = c->currentIndex();
    if (auto* box = widget<EditBox>(*this, kVertical))
        r.verticalMargin = static_cast<float>(textToNumber(box->text().toStdString()));
    if (auto* box = widget<EditBox>(*this, kHorizontal))
        r.horizontalMargin = static_cast<float>(textToNumber(box->text().toStdString()));
    // Starts at 2 (label file) and is lowered only if the text or object radio is checked, so with
    // no option checked the file kind is stored.
    r.contentKind = 2;
    for (int k = 0; k < 2; ++k)
        if (auto* option = widget<QRadioButton>(*this, kContent[k]); option && option->isChecked()) {
            r.contentKind = k;
            break;
        }
    // Every field is written whatever the content kind, so the text, object and file of the kinds
    // not chosen are kept as well.
    if (auto* box = widget<EditBox>(*this, kText)) r.text = box->text().toStdString();
    storeChosenFont(program().headerFontChosen, font_, r);
    // The row maps back through objects_: the closing entry stores the page entry's code and layer
    // 0, and no row stores -1 for both.
    if (auto* list = widget<ComboBox>(*this, kObjects)) storeHeaderObject(objects_, list->currentIndex(), r);
    if (auto* box = widget<EditBox>(*this, kFile)) r.labelFile = box->text().toStdString();
    // Accepts only after every field has been written.
    accept();
}

void showPageHeaderWindow(QWidget* parent) {
    PageHeaderWindow window(parent);
    // Scheduled before exec, which blocks until the dialog closes.
    scheduleModalWindowDriver(window);
    window.exec();
}

}  // namespace pelvanto
