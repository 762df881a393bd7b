#include "windows/print_status_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "windows/caption_fit.h"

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
    // The copy and sheet numbers change with every update: fitted with the
    // window's captions when it is built, never again for a new number.
    for (const char* field : {"份数", "页号"})
        if (QWidget* w = findControl(*this, field)) w->setProperty(kValueFieldProperty, true);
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
    if (auto* field = findControl<QLabel>(*this, "份数")) field->setText(QString::number(copy));
}

void PrintStatusWindow::showSheet(int sheet) {
    if (auto* field = findControl<QLabel>(*this, "页号")) field->setText(QString::number(sheet));
    // The window is application-modal: only its abort button can take input.
    // Events run at most every kEventInterval, so a run of small sheets does
    // not spend its time repainting the window.
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventIntervalMs) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceEvents_.start();
}

void PrintStatusWindow::closeWindow() { hide(); }

void installPrintStatusWindow() {
    setPrintWindowRoutine([](const PrintJob& job) {
        PrintStatusWindow window;
        window.run(job);
    });
}

}  // namespace pelvanto
