/*
 * Lists the tables of the Excel or Access file named in program() as checkable items and reports
 * one table name in program().importResult. The constructor builds the controls, translates them
 * and fills the list. Double click, OK, the close button, the window's close and Escape each store
 * the current item's text first. importResult is therefore set however the window ends, empty when
 * no item is current. openImportTableWindow runs the window modally and reads importResult after
 * the window is destroyed.
 */
#include "datawindows/import_table_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/object_types.h"
#include "core/program.h"
#include "core/translation.h"
#include "data/source_opening.h"
#include "datawindows/window_help.h"
#include "windows/control_rows.h"
#include "windows/picture_button.h"

namespace pelvanto {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
// Module 6, window 60, matching the window definition.
std::string tr60(const std::string& key, const std::string& fallback) {
    return translateText(6, 60, key, fallback);
}

using K = ControlKind;

}  // namespace

const WindowDefinition& importTableWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "ImportTableWindow";
        w.caption = "导入Access设置：";
        w.module = 6;
        w.window = 60;
        w.width = 260;
        w.height = 250;
        w.frameless = true;
        w.controls = {
            controlRow(K::Shape, "外形框1", "", 0, 0, 260, 250),
            controlRow(K::Label, "标签", "", 4, 1, 236, 15, "", "导入Access设置", 0, 0, true,
                       {{"drag", "1"}}),
            controlRow(K::PictureButton, "关闭", "", 242, 1, 15, 15, "", "×"),
            controlRow(K::Board, "父画板", "", 1, 17, 258, 232),
            controlRow(K::GroupBox, "分组框2", "父画板", 10, 6, 238, 178, "", "请选择要导入的表:"),
            controlRow(K::ListBox, "表名列表框", "分组框2", 10, 20, 218, 148, "", "", 0, 0, true,
                       {{"checkable", "1"}}),
            controlRow(K::PictureButton, "按钮1", "父画板", 93, 196, 72, 23, "", "确定(O)"),
            controlRow(K::Board, "按钮绘制画板", "", 0, 0, 8, 8, "", "", 0, 0, false),
        };
        return w;
    }();
    return definition;
}

ImportTableWindow::ImportTableWindow(QWidget* parent) : QDialog(parent) {
    buildWindow(importTableWindowDefinition(), *this);
    translateTexts();
    fillTableList();
    auto* list = findControl<QListWidget>(*this, "表名列表框");
    if (list)
        connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
            takeSelectedTable();
            accept();
        });
    // The close button accepts, just like OK, so closing with it also answers.
    for (const char* name : {"按钮1", "关闭"})
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, [this] {
                takeSelectedTable();
                accept();
            });
}

void ImportTableWindow::translateTexts() {
    if (auto* ok = findControl<PictureButton>(*this, "按钮1"))
        paintSkinButtonImages(*ok, tr60("DataSouPubInfoWinBto3", "确定(O)"));
    // The current title is the fallback; fillTableList then sets the title again for Excel and
    // Access.
    setWindowTitle(qs(tr60("DataSouFuzInfoBox88", windowTitle().toStdString())));
    if (auto* group = findControl<QGroupBox>(*this, "分组框2"))
        group->setTitle(qs(tr60("DataSouFuzInfoBox89", group->title().toStdString())));
}

void ImportTableWindow::fillTableList() {
    const Program& p = program();
    CheckedList tables;
    // Any other import kind leaves the list empty and keeps the translated title; the window still
    // opens and answers an empty name.
    if (p.importKind == DataSourceKind::Excel) {
        setWindowTitle(qs(tr60("DataSouFuzInfoBox90", "导入Excel设置：")));
        listExcelTables("", p.importFilePath, tables, 0);
    } else if (p.importKind == DataSourceKind::Access) {
        setWindowTitle(qs(tr60("DataSouFuzInfoBox88", "导入Access设置：")));
        listAccessTables("", p.importFilePath, tables, 0, p.importTextArg);
    }
    if (auto* list = findControl<QListWidget>(*this, "表名列表框")) {
        for (const auto& table : tables.items) {
            auto* item = new QListWidgetItem(qs(table.text), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(table.checked ? Qt::Checked : Qt::Unchecked);
        }
        // The source's current index is applied only when it lies within the list; -1 or a larger
        // index leaves no row current.
        if (tables.current >= 0 && tables.current < list->count()) list->setCurrentRow(tables.current);
    }
    // The title strip names the window as its caption does, without the colon.
    if (auto* title = findControl<QLabel>(*this, "标签")) {
        QString caption = windowTitle();
        while (caption.endsWith(u'：') || caption.endsWith(u':')) caption.chop(1);
        title->setText(caption);
    }
    takeHelpFile(*this, 0);
}

void ImportTableWindow::takeSelectedTable() {
    auto* list = findControl<QListWidget>(*this, "表名列表框");
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // Only the current item counts: check marks are ignored, and no current item gives an empty
    // name.
    program().importResult = item ? item->text().toStdString() : std::string();
}

void ImportTableWindow::closeEvent(QCloseEvent* event) {
    // May run after an OK already stored the answer; the second store writes the same current
    // item.
    takeSelectedTable();
    QDialog::closeEvent(event);
}

void ImportTableWindow::reject() {
    // Escape closes a dialog without a close event: it answers too.
    takeSelectedTable();
    QDialog::reject();
}

std::string openImportTableWindow() {
    {
        ImportTableWindow window;
        scheduleModalWindowDriver(window);
        window.exec();
    }
    return program().importResult;
}

}  // namespace pelvanto
