#include "app/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "barcode/dispatch.h"
#include "core/program.h"
#include "core/translation.h"
#include "mainwindow/about/splash_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_startup.h"
#include "mainwindow/toolbar_icons.h"
#include "platform/bounded_file.h"
#include "platform/ini_file.h"
#include "platform/library_loader.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "platform/prompts.h"
#include "platform/qt/prompts_qt.h"
#include "print/command_line_print.h"
#include "print/qt/qt_label_printer.h"
#include "setup/print_settings_window.h"
#include "surface/face_substitutes.h"
#include "windows/dynamic_input_window.h"
#include "windows/help_key.h"
#include "windows/print_status_window.h"
#include "windows/qt_translations.h"

namespace pelvanto {

namespace {

// Without a screen (offscreen or minimal platform) nobody can answer a
// window: messages go to standard error and the printer dialog is answered
// from PELVANTO_PRINT_DIALOG ("cancel", or a number of copies).
bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

bool answerPrinterDialogWithoutDisplay(QPrinter& printer) {
    const char* answer = std::getenv("PELVANTO_PRINT_DIALOG");
    if (!answer || !*answer) return true;
    const std::string text(answer);
    if (text == "cancel") return false;
    const int copies = textToInt(text);
    if (copies >= 1) printer.setCopyCount(copies);
    return true;
}

bool showPrinterDialog(QPrinter& printer) {
    if (!hasDisplay()) return answerPrinterDialogWithoutDisplay(printer);
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

// A settings file refused for its size or for being no regular file is said
// once: the program runs on its defaults and never writes over it.
void reportRefusedSettingsFile() {
    std::string text;
    if (settingsFileNotRegular())
        text = fillTextMarks(translateText(3, 30, "OthInfoSetFileRefuse1",
                                           "设置文件 %1 不是普通文件：程序以默认设置运行，不改动该文件。"),
                             {settingsFilePath()});
    else if (settingsFileTooLarge())
        text = fillTextMarks(translateText(3, 30, "OthInfoFileRefuse3",
                                           "设置文件 %1 大于 %2 MB：程序以默认设置运行，不改动该文件。"),
                             {settingsFilePath(), std::to_string(kMaxSettingsFileBytes >> 20)});
    if (!text.empty()) prompts().messageBox(text, MsgStyle::Ok | MsgStyle::IconWarning);
}

void onStartWindowCreated() {
    pinToFirstProcessor();
    // Compared as stored: " 1" or "01" does not call the updater.
    if (readSettingVerbatim("Verchk", "ynchk", "1") == "1") {
        using Update = int32_t();
        if (auto* update = resolveProgramRoutineAs<Update>("pvupdate", "AutoCheUpdate")) update();
    }
}

}  // namespace

void installProgramServices() {
    installQtTranslations();
    installFaceSubstitutes();
    QApplication::setWindowIcon(programIcon());
    static QtPrompts qtPrompts;
    if (hasDisplay()) setPrompts(&qtPrompts);
    installBarcodeHooks();
    // Without a screen nobody can type a value: typed-input objects then get
    // the empty text instead of a window that would wait for ever.
    if (hasDisplay()) installDynamicInputWindow();
    // The command line's print-settings mode opens the window on a screen.
    if (hasDisplay()) installPrintSettingsWindow();
    installPrintStatusWindow();
    installQtLabelPrinter();
    setPrinterDialogRoutine(showPrinterDialog);
    installHelpKey();
}

int splashWaitMilliseconds() {
    const char* value = std::getenv("PELVANTO_SPLASH_MS");
    if (value && *value) {
        const int ms = textToInt(value);
        return ms < 0 ? 0 : ms;
    }
    return 5000;
}

void waitLettingEventsThrough(int milliseconds) {
    if (milliseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

ProgramStart startProgram(const std::vector<std::string>& args) {
    initGlobals();
    installProgramServices();

    reportRefusedSettingsFile();
    std::unique_ptr<QWidget> splash = makeSplashWindow();
    onStartWindowCreated();
    if (hasDisplay()) splash->show();
    letPendingEventsRun();
    waitLettingEventsThrough(splashWaitMilliseconds());
    splash.reset();

    ProgramStart start;
    start.status = dispatchCommandLinePrint(args);
    // The designer.
    if (!start.status) start.window = startDesigner(args);
    return start;
}

int programEntry(const std::vector<std::string>& args) {
    ProgramStart start = startProgram(args);
    const int status = start.window ? QApplication::exec() : *start.status;
    start.window.reset();
    freeGlobals();
    return status;
}

}  // namespace pelvanto
