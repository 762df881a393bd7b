#include "windows/print_status_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "windows/caption_fit.h"
#include "windows/control_marks.h"

namespace pelvanto {

const WindowDefinition& printStatusWindowDefinition() {
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "PrintStatusWindow";
        w.captionKey = "LabTriPriStatWinOwnTitle1";
        w.caption = "正在打印";
        w.module = 7;
        w.window = 76;
        w.width = 300;
        w.height = 130;
        w.frameless = true;
        w.controls = {
            {ControlKind::Shape, "打印状态外形框1", "", 0, 0, 300, 130, "", "", 0, 0, true},
            {ControlKind::Label, "打印状态标签1", "", 16, 12, 268, 20, "LabTriPriStatWinLabelTitle1",
             "正在打印 ……", 0, 0, true},
            {ControlKind::Label, "打印状态标签2", "", 16, 40, 90, 20, "LabTriPriStatWinLabelTitle2",
             "已打印份数:", 0, 0, true},
            {ControlKind::Label, "份数", "", 110, 40, 80, 20, "", "", 0, 0, true},
            {ControlKind::Label, "打印状态标签3", "", 16, 64, 90, 20, "LabTriPriStatWinLabelTitle3",
             "当前页号:", 0, 0, true},
            {ControlKind::Label, "页号", "", 110, 64, 80, 20, "", "", 0, 0, true},
            {ControlKind::PictureButton, "打印状态按钮1", "", 190, 94, 96, 26, "LabTriPriStatWinButTitle1",
             "中止打印(E)", 0, 0, true},
            {ControlKind::Board, "按钮绘制画板", "", 0, 0, 0, 0, "", "", 0, 0, false},
            {ControlKind::Board, "打印预览画板", "", 0, 0, 0, 0, "", "", 0, 0, false},
        };
        return w;
    }();
    return definition;
}

PrintStatusWindow::PrintStatusWindow(QWidget* parent) : QDialog(parent) {
    buildWindow(printStatusWindowDefinition(), *this);
    copyField_ = findControl<QLabel>(*this, "份数");
    sheetField_ = findControl<QLabel>(*this, "页号");
    // The copy and sheet numbers change with every update: fitted with the
    // window's captions when it is built, never again for a new number.
    for (QLabel* field : {copyField_, sheetField_})
        if (field) markValueField(*field);
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    if (auto* abort = findControl<QPushButton>(*this, "打印状态按钮1"))
        connect(abort, &QPushButton::clicked, this, [] { onPrintAbortClicked(); });
}

void PrintStatusWindow::run(const PrintJob& job) { job(this); }

void PrintStatusWindow::showWindow() {
    show();
    scheduleModalWindowDriver(*this);
}

void PrintStatusWindow::showCopy(int copy) {
    copy_ = copy;
    showNumbersWhenEventsRun();
}

void PrintStatusWindow::showSheet(int sheet) {
    sheet_ = sheet;
    showNumbersWhenEventsRun();
}

// The numbers go into their fields when the window's events run next (the
// run lets them run at most every kEventPassIntervalMs), so a run of many
// small sheets sets, lays out and paints them once a pass, not once a sheet.
void PrintStatusWindow::showNumbersWhenEventsRun() {
    if (numbersQueued_) return;
    numbersQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            numbersQueued_ = false;
            const auto show = [](QLabel* field, int number) {
                const QString text = QString::number(number);
                if (field && field->text() != text) field->setText(text);
            };
            show(copyField_, copy_);
            show(sheetField_, sheet_);
        },
        Qt::QueuedConnection);
}

void PrintStatusWindow::letEventsRun() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void PrintStatusWindow::closeWindow() { hide(); }

void installPrintStatusWindow() {
    setPrintWindowRoutine([](const PrintJob& job) {
        PrintStatusWindow window;
        window.run(job);
    });
}

}  // namespace pelvanto
