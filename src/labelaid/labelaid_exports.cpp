// The C interface of the library under its four export names (UTF-8 texts).
// Nothing runs at load: the Qt prompts are installed at the first call.
#include <QGuiApplication>

#include "labelaid/labelaid_routines.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/qt/prompts_qt.h"

namespace {

void installServices() {
    static bool done = false;
    if (done) return;
    done = true;
    static pelvanto::QtPrompts qtPrompts;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::platformName() != "offscreen")
        pelvanto::setPrompts(&qtPrompts);
}

__attribute__((destructor)) void releaseAtUnload() { pelvanto::releaseLabelaidTexts(); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* 导出字段文本设置() {
    installServices();
    return pelvanto::chooseExportSeparator();
}

__attribute__((visibility("default"))) const char* 设置标签对象别名(const char* alias) {
    installServices();
    return pelvanto::askObjectAlias(alias);
}

__attribute__((visibility("default"))) int32_t 设置系统登录密码() {
    installServices();
    return pelvanto::setLoginPassword();
}

__attribute__((visibility("default"))) int32_t 输入系统登录密码(int32_t ask) {
    installServices();
    return pelvanto::askLoginPassword(ask);
}

// The program hands over its settings reader when it loads the library, so
// the library's reads go to the program's kept copy of the file.
__attribute__((visibility("default"))) void PvUseSettingsReader(pelvanto::SettingsReader reader) {
    pelvanto::readSettingsThrough(reader);
}

}  // extern "C"
