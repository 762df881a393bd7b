/*
 * Runs the dialog that picks which objects of the current label get the command-line input flag.
 * The window is built from a static control table, its texts are translated, and a checkable list
 * is filled with the label's listed objects, each checked when its flag is already set. Each check
 * change rebuilds the read-only summary box from the translated prefix and the checked keys. On OK
 * the checked keys are written back through applyCommandLineChecks, and cmdCommandLineData turns a
 * reported change into one undo snapshot.
 */
#include "datawindows/command_line_data_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/object_list.h"
#include "core/program.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "datawindows/command_line_flags.h"
#include "datawindows/window_help.h"
#include "windows/control_rows.h"

namespace pelvanto {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
// Looks the text up under module 7, window 710 by key, and gives back `fallback` when no
// translation is returned.
std::string tr710(const std::string& key, const std::string& fallback) {
    return translateText(7, 710, key, fallback);
}

// The untranslated summary prefix; it is the memo's initial text and the fallback that
// translateTexts passes when it sets summaryPrefix_.
constexpr const char* kSummaryPrefix = "设置为当前命令行数据参数的对象可以为当前设计标签的全部对象:";

using K = ControlKind;

}  // namespace

// The table is built on the first call only, by the lambda that initialises the function-local
// static, and the same object is returned after that.
const WindowDefinition& commandLineDataWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "CommandLineDataWindow";
        w.caption = "二次开发命令行数据参数设置";
        w.module = 7;
        w.window = 710;
        w.width = 274;
        w.height = 266;
        w.frameless = true;
        w.controls = {
            controlRow(K::Shape, "外形框1", "", 0, 0, 274, 266),
            controlRow(K::Label, "标签", "", 4, 1, 250, 15, "", "二次开发命令行数据参数设置", 0, 0, true,
                       {{"drag", "1"}}),
            controlRow(K::PictureButton, "关闭", "", 256, 1, 15, 15, "", "×"),
            controlRow(K::Board, "父画板", "", 1, 17, 272, 248),
            controlRow(K::Label, "标签1", "父画板", 20, 6, 240, 18, "", "请选择设置为命令行数据参数的对象："),
            controlRow(K::ListBox, "选择列表框1", "父画板", 20, 26, 230, 94, "", "", 0, 0, true,
                       {{"checkable", "1"}}),
            controlRow(K::Memo, "编辑框1", "父画板", 20, 126, 230, 52, "", kSummaryPrefix, 0, 0, true,
                       {{"readOnly", "1"}}),
            controlRow(K::PictureButton, "图形按钮1", "父画板", 20, 194, 72, 23, "LabTriPubTriInfo72",
                       "确定(O)", 7, 70),
            controlRow(K::PictureButton, "图形按钮2", "父画板", 99, 194, 72, 23, "LabTriPubTriInfo73",
                       "取消(C)", 7, 70),
            controlRow(K::PictureButton, "图形按钮3", "父画板", 178, 194, 72, 23, "LabTriPubTriInfo74",
                       "帮助(H)", 7, 70),
            controlRow(K::ComboBox, "命令参数组合框1", "", 0, 0, 0, 0, "", "", 0, 0, false),
            controlRow(K::Board, "按钮绘制画板", "", 0, 0, 8, 8, "", "", 0, 0, false),
        };
        return w;
    }();
    return definition;
}

// translateTexts must run before fillObjectList, because fillObjectList ends in updateSummary,
// which reads summaryPrefix_. The itemChanged connection is made only after the list is filled.
CommandLineDataWindow::CommandLineDataWindow(QWidget* parent) : QDialog(parent) {
    buildWindow(commandLineDataWindowDefinition(), *this);
    translateTexts();
    fillObjectList();
    if (auto* list = findControl<QListWidget>(*this, "选择列表框1"))
        connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { updateSummary(); });
    if (auto* ok = findControl<QPushButton>(*this, "图形按钮1"))
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    // Cancel and the title-bar close both reject without calling accept, so changed_ stays false
    // and no flag is touched.
    for (const char* name : {"图形按钮2", "关闭"})
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
    takeHelpFile(*this, 0);
    connectHelpButton(*this, findControl<QPushButton>(*this, "图形按钮3"));
}

void CommandLineDataWindow::translateTexts() {
    // Each text falls back to what the control already shows, which is the text buildWindow put
    // there from the definition.
    setWindowTitle(qs(tr710("LabTriRunOrderWinTitle1", windowTitle().toStdString())));
    if (auto* title = findControl<QLabel>(*this, "标签"))
        title->setText(qs(tr710("LabTriRunOrderWinTitle1", title->text().toStdString())));
    if (auto* prompt = findControl<QLabel>(*this, "标签1"))
        prompt->setText(qs(tr710("LabTriRunOrderWinLabeTitle1", prompt->text().toStdString())));
    // Stored because updateSummary rebuilds the whole box from this prefix every time, not just
    // once here.
    summaryPrefix_ = tr710("LabTriRunOrderWinTextboTitle1", kSummaryPrefix);
    if (auto* box = findControl<QPlainTextEdit>(*this, "编辑框1")) box->setPlainText(qs(summaryPrefix_));
}

void CommandLineDataWindow::fillObjectList() {
    auto* list = findControl<QListWidget>(*this, "选择列表框1");
    if (!list) return;
    list->clear();
    Program& p = program();
    // The window lists the objects in the order of the main window's list,
    // which the same routine builds.
    refreshObjectList(1, p.currentDocument.page.layerCount, false);
    // Setting each item's check state would otherwise emit itemChanged once per item; the summary
    // is written once at the end instead.
    const QSignalBlocker quiet(list);
    for (const ObjectListItem& entry : commandLineObjectItems(p.objectList)) {
        auto* item = new QListWidgetItem(qs(entry.text), list);
        item->setData(Qt::UserRole, entry.typeCode);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An entry is checked when any listed object whose key equals the entry's text has its
        // flag set.
        item->setCheckState(hasCommandLineInputFlag(p.currentDocument, entry.text) ? Qt::Checked
                                                                                   : Qt::Unchecked);
    }
    updateSummary();
}

// Returns the texts of the checked rows in list order, which is the object-list order, or none
// when the list control is missing.
std::vector<std::string> CommandLineDataWindow::checkedKeys() const {
    std::vector<std::string> keys;
    auto* list = const_cast<CommandLineDataWindow*>(this)->findChild<QListWidget*>("选择列表框1");
    if (!list) return keys;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) keys.push_back(list->item(i)->text().toStdString());
    return keys;
}

void CommandLineDataWindow::updateSummary() {
    if (auto* box = findControl<QPlainTextEdit>(*this, "编辑框1"))
        box->setPlainText(qs(commandLineObjectSummary(summaryPrefix_, checkedKeys())));
}

// The hook, when one is set, runs before the check states are read. The result of
// applyCommandLineChecks is kept for changed() after exec returns.
void CommandLineDataWindow::accept() {
    if (program().hooks.letPendingEventsRun) program().hooks.letPendingEventsRun();
    changed_ = applyCommandLineChecks(program().currentDocument, checkedKeys());
    QDialog::accept();
}

// The window lives in an inner scope, so changed() is read before the window is destroyed and the
// snapshot is pushed after it is gone.
void cmdCommandLineData() {
    bool changed = false;
    {
        CommandLineDataWindow window;
        scheduleModalWindowDriver(window);
        window.exec();
        changed = window.changed();
    }
    // The flags are stored with the label: a change is an edit like any
    // other, so closing the label asks to save it and Undo takes it back.
    if (changed) pushUndoSnapshot();
}

}  // namespace pelvanto
