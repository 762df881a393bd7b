/*
 * Maps the interface language to the locale of Qt's shipped translations and installs that
 * catalogue. currentInterfaceLanguage reads whether the translation switch and the chosen pack
 * exist, and the language setting. qtTranslationLocale turns that into a locale.
 * installQtTranslations removes the translator it installed before, then loads and installs the
 * new one.
 */
#include "windows/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "core/translation.h"
#include "platform/ini_file.h"
#include "platform/library_loader.h"

namespace pelvanto {

namespace {

// The pack of each interface language, as the translation switch loads them.
const char* packOf(int32_t language) {
    // Only languages 0, 1 and 2 have a pack; any other gets none, so packPresent stays false and
    // the locale falls back to zh_CN.
    switch (language) {
        case 0:
            return "PvtrChs";
        case 1:
            return "PvtrCht";
        case 2:
            return "PvtrCsy";
        default:
            return nullptr;
    }
}

}  // namespace

std::string qtTranslationLocale(const InterfaceLanguage& interface) {
    // For example, language 1 with switch and pack present gives "zh_TW", while language 1 without
    // the switch gives "zh_CN".
    if (!interface.switchPresent || !interface.packPresent) return "zh_CN";
    switch (interface.language) {
        case 1:
            return "zh_TW";
        case 2:
            return "";
        default:
            return "zh_CN";
    }
}

InterfaceLanguage currentInterfaceLanguage() {
    InterfaceLanguage interface;
    interface.switchPresent = programLibraryExists(kTranslationLibrary);
    interface.language = readSettingInt("Otherset", "language", "0");
    const char* pack = packOf(interface.language);
    interface.packPresent = pack && programLibraryExists(pack);
    return interface;
}

bool installQtTranslations() {
    // The static holds the one translator this function installed, across calls.
    static std::unique_ptr<QTranslator> installed;
    // The old translator comes out first, so switching to English or a failed load leaves none
    // installed.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const std::string locale = qtTranslationLocale(currentInterfaceLanguage());
    if (locale.empty()) return true;
    auto translator = std::make_unique<QTranslator>();
    // "qt_<locale>" gathers the catalogues of Qt's modules (qtbase and the rest).
    if (!translator->load(QStringLiteral("qt_") + QString::fromStdString(locale),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // It is installed before the move; `installed` then owns it for as long as Qt uses it.
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace pelvanto
