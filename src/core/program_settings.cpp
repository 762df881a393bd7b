/*
 * Loads the designer's everyday options from three sections of the settings file into
 * program().systemSettings, and four layout values into the current document's page. Each value
 * comes from readSettingInt, whose third argument is the default as text. The whole struct is
 * rewritten on each call, so a second call simply rereads the file.
 */
#include "core/program_settings.h"

#include "core/program.h"
#include "platform/ini_file.h"

namespace pelvanto {

void readSystemSettings() {
    ProgramSettings& s = program().systemSettings;
    s.pagecolor = readSettingInt("Systemset", "pagecolor", "8421504");
    s.pageblco = readSettingInt("Systemset", "pageblco", "6316128");
    s.pageline = readSettingInt("Systemset", "pageline", "0");
    s.auxiline = readSettingInt("Systemset", "auxiline", "1");
    s.linecolor = readSettingInt("Systemset", "linecolor", "16711680");
    s.pagelinauxtp = readSettingInt("Systemset", "pagelinauxtp", "3");
    s.pagelinauxco = readSettingInt("Systemset", "pagelinauxco", "16711824");
    s.ruleunits = readSettingInt("Systemset", "ruleunits", "1");
    // The Editset and Otherset keys land in the same struct as the Systemset ones.
    s.dratodra = readSettingInt("Editset", "dratodra", "0");
    s.imageop = readSettingInt("Editset", "imageop", "0");
    s.ondotim = readSettingInt("Editset", "ondotim", "10");
    s.clearopt = readSettingInt("Editset", "clearopt", "1");
    s.closeunre = readSettingInt("Editset", "closeunre", "0");
    s.saveback = readSettingInt("Otherset", "saveback", "1");
    s.showdbfield = readSettingInt("Otherset", "showdbfield", "1");

    // These go into whichever document is current at the call, not into systemSettings, so they
    // follow that document rather than the program.
    LabelPage& page = program().currentDocument.page;
    page.designAreaX = readSettingInt("Systemset", "labelwist", "0");
    page.designAreaY = readSettingInt("Systemset", "labelhist", "0");
    page.rulerMinX = readSettingInt("Systemset", "rulewimi", "-100");
    page.rulerMinY = readSettingInt("Systemset", "rulehimi", "-100");
}

}  // namespace pelvanto
