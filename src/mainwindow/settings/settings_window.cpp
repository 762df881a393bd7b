/*
 * Builds the modal system settings window from a declarative WindowDefinition and moves values
 * between its controls and the rules of systemSettingRows(). The definition lays out controls for
 * each row, taking their page and captions from the parallel rowLooks() table, and names each
 * control after its row's key (option buttons as key.N), so showSettingValues and settingValuesOf
 * can find them again by name. cmdSystemSettings builds the window, fills it from the settings
 * file, wires the reset, OK, cancel, close and help buttons and runs it modally. After it closes,
 * the main window's canvas, rulers and property panel are refreshed, whether or not the settings
 * were saved.
 */
#include "mainwindow/settings/settings_window.h"

#include <QCheckBox>
#include <QDialog>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/translation.h"
#include "datawindows/window_help.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/program_commands.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "windows/colour_picker.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/scrolling_body.h"

namespace pelvanto {

namespace {

// Only the looks of one row: its tab page, its label and the captions of its controls; what the
// row stores and writes stays in SettingRow.
struct RowLook {
    // Index into kPages: 0, 1 or 2.
    int page;
    int labelNumber;                 // the label 标签n before the control (0 none), its text key's number
    const char* label;               // the label's design caption
    std::vector<const char*> texts;  // check box caption, option captions or combo items
    std::vector<int> textKeys;       // the captions' key numbers (0: not translated)
};

// Parallel to systemSettingRows().
const std::vector<RowLook>& rowLooks() {
    // One entry per row in the same order, since the definition indexes this table by row
    // position. Check rows need at least one text and Options rows at least choices texts, because
    // addRow reads texts[0] and texts[i] directly.
    static const std::vector<RowLook> looks = {
        {0, 2, "页面外颜色:", {}, {}},
        {0, 3, "页面阴影色:", {}, {}},
        {0, 0, "", {"显示页面线"}, {1}},
        {0, 4, "设计辅助线设置:", {"不使用", "", "", ""}, {1, 0, 0, 0}},
        {0, 7, "线条颜色:", {}, {}},
        {0, 8, "线型:", {"0.直线", "1.划线", "2.点线", "3.点划线", "4.双点划线", "5.内直线"}, {}},
        {0, 9, "线条颜色:", {}, {}},
        {0, 10, "标尺单位:", {"0.厘米(cm)", "1.毫米(mm)"}, {}},
        {0, 11, "横尺最小刻度:", {}, {}},
        {0, 12, "纵尺最小刻度:", {}, {}},
        {0, 13, "标签设计区 X:", {}, {}},
        {0, 14, "标签设计区 Y:", {}, {}},
        {1,
         15,
         "对象绘制操作:",
         {"对象绘制后直接进入编辑操作", "对象绘制后可以继续绘制同样的对象,可以编辑刚绘制好的对象."},
         {2, 3}},
        {1,
         16,
         "图形数据打开方式:",
         {"嵌入方式(图形数据全部载入标签文件中)",
          "链接方式(标签文件只保存图形的文件路径,打印预览时,从图形路径读取图形数据,可以使标签文件更小,"
          "但是图形文件必须存在.)"},
         {4, 5}},
        {1, 17, "编辑撤消次数:", {}, {}},
        {1, 0, "", {"新建标签时清空剪贴板"}, {2}},
        {1, 0, "", {"关闭撤消重复功能(关闭此功能将不会有撤消/重复操作功能)"}, {7}},
        {2, 20, "版本检测:", {"启动时自动检测 Pelvanto 是否推出新版本"}, {4}},
        {2, 19, "启动设置:", {"启动时不显示新建窗口"}, {3}},
        {2, 21, "保存备份:", {"保存标签时保存备份文件(*.bak)"}, {5}},
        {2, 22, "连接数据库设置:", {"数据库连接成功后显示对应的[字段名]"}, {6}},
        {2, 23, "界面语言环境设置:", {"中文（简体）", "中文（繁體）", "English"}, {}},
    };
    return looks;
}

// The key of a check box or option caption, by its number.
std::string textKey(const char* prefix, const RowLook& look, std::size_t i) {
    // A zero or absent key number gives an empty key. For auxiline only button 0 gets
    // "MaConMoSysSetWinOnSelTitle1"; buttons 1 to 3 get none and are shown with pictures instead.
    return i < look.textKeys.size() && look.textKeys[i] ? prefix + std::to_string(look.textKeys[i]) : "";
}

// Names of the three tab page controls; RowLook::page indexes this array.
const char* const kPages[] = {"页面0", "页面1", "页面2"};

// Shorthand for a control without a caption key; the fields after the caption get 0, 0 and true.
ControlDefinition control(ControlKind kind, std::string name, const char* parent, int x, int y, int w, int h,
                          std::string caption = {}, ControlProperties properties = {}) {
    return {kind, std::move(name),      parent, x, y, w, h, "", std::move(caption), 0, 0,
            true, std::move(properties)};
}

// Puts the optional label at x 10 and the row's control at x 145, both at height y. Each control
// is named after row.key, which is how showSettingValues and settingValuesOf find it again.
void addRow(std::vector<ControlDefinition>& controls, const SettingRow& row, const RowLook& look, int y) {
    const char* page = kPages[look.page];
    if (look.labelNumber)
        controls.push_back({ControlKind::Label, "标签" + std::to_string(look.labelNumber), page, 10, y, 130,
                            20, "MaConMoSysSetWinLabeTitle" + std::to_string(look.labelNumber), look.label});
    switch (row.control) {
        case SettingControl::Colour:
            controls.push_back(control(ControlKind::ColourPicker, row.key, page, 145, y, 120, 20));
            break;
        case SettingControl::Check: {
            ControlDefinition box =
                control(ControlKind::CheckBox, row.key, page, 145, y, 420, 20, look.texts[0]);
            box.captionKey = textKey("MaConMoSysSetWinSelBoxTitle", look, 0);
            controls.push_back(box);
            break;
        }
        case SettingControl::Options:
            for (int i = 0; i < row.choices; ++i) {
                ControlDefinition button =
                    control(ControlKind::RadioButton, std::string(row.key) + "." + std::to_string(i), page,
                            row.choices > 2 ? 145 + 80 * i : 145, row.choices > 2 ? y : y + 22 * i,
                            row.choices > 2 ? 78 : 420, 20, look.texts[i]);
                button.captionKey = textKey("MaConMoSysSetWinOnSelTitle", look, i);
                controls.push_back(button);
            }
            break;
        case SettingControl::Combo:
        case SettingControl::ComboFromOne: {
            ControlProperties items;
            // Items are added in texts order, so item i is texts[i], and the item number maps back
            // to the stored value through the row's control kind.
            for (const char* t : look.texts) items.push_back({"item", t});
            ControlDefinition combo =
                control(ControlKind::ComboBox, row.key, page, 145, y, 160, 22, {}, items);
            // The line types share their texts with the line property page.
            if (std::string_view(row.key) == "pagelinauxtp") {
                combo.properties.push_back({"itemKey", "LabTriZixiaTrWinZnhboxaText"});
                combo.captionModule = 7;
                combo.captionWindow = 713;
            } else if (std::string_view(row.key) == "ruleunits") {
                combo.properties.push_back({"itemKey", "MaConMoSysSetWinZnhboxaText"});
            } else if (std::string_view(row.key) == "language") {
                combo.properties.push_back({"ownScript", "1"});  // each language in its own words
            }
            controls.push_back(combo);
            break;
        }
        case SettingControl::Text:
            controls.push_back(control(ControlKind::Edit, row.key, page, 145, y, 120, 20));
            break;
    }
}

// The design aid line styles 1 to 3 have no caption: each option button
// shows a small picture of its lines around an object's box instead, the
// same in every language.
QPixmap auxiliaryLinePicture(int style) {
    QPixmap picture(40, 16);
    // Transparent, so only the box and the lines show over the button.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // QRect's right and bottom are left + width - 1 and top + height - 1, so the box spans x 14 to
    // 29 and y 5 to 12; the long lines run to the picture's edges at 0 and 39 across and 0 and 15
    // down.
    const QRect box(14, 5, 16, 8);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(box);
    p.setPen(QColor(0, 0, 255));
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    // Style 1 draws full lines along the box's top and left edges, and style 2 adds the bottom and
    // right ones. Style 3 draws only short pieces from the picture's left and top edges up to the
    // box.
    if (style == 1 || style == 2) {
        p.drawLine(0, t, 39, t);
        p.drawLine(l, 0, l, 15);
    }
    if (style == 2) {
        p.drawLine(0, b, 39, b);
        p.drawLine(r, 0, r, 15);
    }
    if (style == 3) {
        p.drawLine(0, t, l, t);
        p.drawLine(l, 0, l, t);
        p.drawLine(0, b, l, b);
        p.drawLine(r, 0, r, t);
    }
    return picture;
}

void showAuxiliaryLinePictures(QWidget& window) {
    for (int style = 1; style <= 3; ++style)
        if (auto* button = findControl<QRadioButton>(window, "auxiline." + std::to_string(style))) {
            button->setIcon(auxiliaryLinePicture(style));
            button->setIconSize(QSize(40, 16));
        }
}

}  // namespace

// Built once on first call and shared by every opening of the window.
const WindowDefinition& systemSettingsWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "SystemSettingsWindow";
        w.captionKey = "MaConMoSysSetWinTitle1";
        w.caption = "参数设置";
        w.module = 8;
        w.window = 84;
        w.width = 600;
        w.height = 524;
        w.frameless = true;
        w.controls = {
            control(ControlKind::Shape, "外形框1", "", 0, 0, 600, 524),
            {ControlKind::Label,
             "标签",
             "",
             4,
             4,
             566,
             20,
             "MaConMoSysSetWinTitle1",
             "参数设置",
             0,
             0,
             true,
             {{"drag", "1"}}},
            {ControlKind::PictureButton, "关闭", "", 576, 4, 20, 20, "", "×"},
            control(ControlKind::TabPages, "选择夹1", "", 8, 32, 584, 440),
            {ControlKind::Page, "页面0", "选择夹1", 0, 0, 0, 0, "MaConMoSysSetWinButonTitle1", "环境设置"},
            {ControlKind::Page, "页面1", "选择夹1", 0, 0, 0, 0, "MaConMoSysSetWinButonTitle2", "编辑设置"},
            {ControlKind::Page, "页面2", "选择夹1", 0, 0, 0, 0, "MaConMoSysSetWinButonTitle3", "其他设置"},
        };
        // Group headings of the first page, each above the first row of its group.
        struct Heading {
            std::size_t beforeRow;
            int labelNumber;
            const char* caption;
        };
        static const Heading headings[] = {
            {0, 1, "页面设置:"}, {5, 5, "页面辅助线设置:"}, {7, 6, "标尺设置:"}};
        // One running y per page, each starting at 10, because the rows of the three pages are
        // laid out independently.
        int y[3] = {10, 10, 10};
        const auto& rows = systemSettingRows();
        // Worked through page 1: dratodra and imageop are stacked pairs taking 50 each, so ondotim
        // lands at y 110. That is the height at which 标签18 is placed, at x 270, beside the edit
        // box that ends at x 265.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RowLook& look = rowLooks()[i];
            // Headings are shown only before rows 0, 5 and 7, all on page 0.
            for (const Heading& h : headings)
                if (h.beforeRow == i) {
                    w.controls.push_back({ControlKind::Label, "标签" + std::to_string(h.labelNumber),
                                          kPages[look.page], 10, y[look.page], 300, 20,
                                          "MaConMoSysSetWinLabeTitle" + std::to_string(h.labelNumber),
                                          h.caption});
                    y[look.page] += 22;
                }
            addRow(w.controls, rows[i], look, y[look.page]);
            // Two stacked buttons need 22 for the second one's offset plus its 20 of height, hence
            // the 50 instead of the usual 26.
            const bool stacked = rows[i].control == SettingControl::Options && rows[i].choices == 2;
            y[look.page] += stacked ? 50 : 26;
        }
        // Texts on screen were fetched in the language they were shown in; the
        // main window fetches its own once, when the program starts.
        w.controls.push_back({ControlKind::Label, "语言说明标签", kPages[2], 145, y[2], 420, 20,
                              "MaConMoSysSetWinOwnInfo1", "更改的界面语言在重新启动 Pelvanto 后完全生效。"});
        w.controls.push_back({ControlKind::Label, "标签18", kPages[1], 270, 110, 300, 20,
                              "MaConMoSysSetWinLabeTitle18", "(0 不限制撤消次数;数值越大,允许撤消次数越多)"});
        // Below the tab control, which ends at 32 + 440 = 472.
        const int by = 484;
        w.controls.push_back({ControlKind::PictureButton, "置默认值", "", 8, by, 90, 25,
                              "MaConMoSysSetWinButonTitle4", "置默认值(D)"});
        w.controls.push_back({ControlKind::PictureButton, "确定", "", 330, by, 84, 25, "LabTriPubTriInfo72",
                              "确定(O)", 7, 70});
        w.controls.push_back({ControlKind::PictureButton, "取消", "", 419, by, 84, 25, "LabTriPubTriInfo73",
                              "取消(C)", 7, 70});
        w.controls.push_back({ControlKind::PictureButton, "帮助", "", 508, by, 84, 25, "LabTriPubTriInfo74",
                              "帮助(H)", 7, 70});
        return w;
    }();
    return definition;
}

// Every control named by the rows must exist, as systemSettingsWindowDefinition creates them. Only
// the first min(rows, values) rows are set.
void showSettingValues(QWidget& window, const std::vector<SettingValue>& values) {
    const auto& rows = systemSettingRows();
    for (std::size_t i = 0; i < rows.size() && i < values.size(); ++i) {
        const SettingRow& row = rows[i];
        const SettingValue& v = values[i];
        switch (row.control) {
            case SettingControl::Colour:
                findControl<ColourPicker>(window, row.key)->setColour(static_cast<uint32_t>(v.number));
                break;
            case SettingControl::Check:
                findControl<QCheckBox>(window, row.key)->setChecked(v.number == 1);
                break;
            case SettingControl::Options:
                // A number of -1, or one outside 0 to choices - 1, leaves every button unchecked.
                for (int b = 0; b < row.choices; ++b) {
                    auto* button =
                        findControl<QRadioButton>(window, std::string(row.key) + "." + std::to_string(b));
                    // Unchecking a lone checked button needs the group's exclusivity off.
                    button->setAutoExclusive(false);
                    button->setChecked(b == v.number);
                    button->setAutoExclusive(true);
                }
                break;
            case SettingControl::Combo:
            case SettingControl::ComboFromOne:
                findControl<ComboBox>(window, row.key)->setCurrentIndex(static_cast<int>(v.number));
                break;
            case SettingControl::Text:
                findControl<EditBox>(window, row.key)->setText(QString::fromStdString(v.text));
                break;
        }
    }
    // The initial fill runs before the toggled connection is made in cmdSystemSettings, so the
    // undo count box's enabled state is set here: it is enabled only while closeunre is unchecked.
    const bool undoOff = findControl<QCheckBox>(window, "closeunre")->isChecked();
    findControl<EditBox>(window, "ondotim")->setEnabled(!undoOff);
}

// Reads every row back into a vector parallel to systemSettingRows(). An Options row with no
// checked button keeps -1, which writtenSettingText turns into no write.
std::vector<SettingValue> settingValuesOf(QWidget& window) {
    std::vector<SettingValue> values;
    for (const SettingRow& row : systemSettingRows()) {
        SettingValue v;
        switch (row.control) {
            case SettingControl::Colour:
                v.number = findControl<ColourPicker>(window, row.key)->colour();
                break;
            case SettingControl::Check:
                v.number = findControl<QCheckBox>(window, row.key)->isChecked() ? 1 : 0;
                break;
            case SettingControl::Options:
                for (int b = 0; b < row.choices; ++b)
                    if (findControl<QRadioButton>(window, std::string(row.key) + "." + std::to_string(b))
                            ->isChecked())
                        v.number = b;
                break;
            case SettingControl::Combo:
            case SettingControl::ComboFromOne:
                // ComboFromOne still yields the item number here; writtenSettingText adds the 1.
                v.number = findControl<ComboBox>(window, row.key)->currentIndex();
                break;
            case SettingControl::Text:
                v.text = findControl<EditBox>(window, row.key)->text().toStdString();
                break;
        }
        values.push_back(v);
    }
    return values;
}

// Blocks in exec until the dialog closes. The lambdas capture window by reference, which holds
// because they can only run during exec.
void cmdSystemSettings() {
    QDialog window;
    buildWindow(systemSettingsWindowDefinition(), window);
    // On a screen too small for it the pages scroll, the buttons below them stay.
    installScrollingBody(window, {findControl<QTabWidget>(window, "选择夹1")});
    // Needs the built controls, since the buttons are found by name.
    showAuxiliaryLinePictures(window);
    window.setModal(true);
    // Filled before the toggled handler is connected, so the initial check state triggers no
    // handler.
    showSettingValues(window, loadSystemSettingsForm());
    auto* undoOff = findControl<QCheckBox>(window, "closeunre");
    QObject::connect(undoOff, &QCheckBox::toggled, &window,
                     [&](bool on) { findControl<EditBox>(window, "ondotim")->setEnabled(!on); });
    // Reset only refills the controls from each row's reset text; nothing is written until OK.
    QObject::connect(findControl<QPushButton>(window, "置默认值"), &QPushButton::clicked, &window, [&] {
        std::vector<SettingValue> defaults;
        for (const SettingRow& row : systemSettingRows()) defaults.push_back(resetSettingValue(row));
        showSettingValues(window, defaults);
    });
    QObject::connect(findControl<QPushButton>(window, "确定"), &QPushButton::clicked, &window, [&] {
        const std::vector<SettingValue> values = settingValuesOf(window);
        // Refused before any write, so a line break in one text leaves the whole file unchanged
        // and the window open with the user's values.
        if (firstUnstorableSetting(values)) {
            prompts().messageBox(translateText(8, 84, "MaConMoSysSetWinOwnInfo2", "设置值不能包含换行符！"),
                                 MsgStyle::IconWarning);
            return;
        }
        // A settings file that cannot be written keeps the window and what
        // the user set in it.
        if (!saveSystemSettings(values)) {
            prompts().messageBox(fillTextMarks(translateText(8, 84, "MaConMoSysSetWinOwnInfo3",
                                                             "设置文件 %1 无法写入，设置没有保存！"),
                                               {settingsFilePath()}),
                                 MsgStyle::IconError);
            return;
        }
        window.accept();
    });
    // Both cancel and the × button close without writing anything.
    for (const char* name : {"取消", "关闭"})
        QObject::connect(findControl<QPushButton>(window, name), &QPushButton::clicked, &window,
                         &QDialog::reject);
    QObject::connect(findControl<QPushButton>(window, "帮助"), &QPushButton::clicked, &window,
                     [] { openHelpContents(56); });
    takeHelpFile(window, 56);
    scheduleModalWindowDriver(window);
    window.exec();
    // Runs however the window closed. When the command table does not run
    // applyCanvasBackgroundColour, the main window's own method does it.
    if (MainWindow* main = mainWindow()) {
        if (!commandTable().run("applyCanvasBackgroundColour")) main->applyCanvasBackgroundColour();
        main->refreshRulersAndCanvas();
    }
    // Run even when there is no main window.
    commandTable().run("refreshPropertyPanel");
}

}  // namespace pelvanto
