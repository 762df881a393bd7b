#pragma once
// The fifteen settings that the designer consults all the time, read as a
// group from the settings file (sections Systemset, Editset, Otherset).
#include <cstdint>

namespace pelvanto {

struct ProgramSettings {
    int32_t pagecolor = 0;     // colour of the design area outside the label
    int32_t pageblco = 0;      // page shadow colour
    int32_t pageline = 0;      // 1 = draw the page line
    int32_t auxiline = 0;      // style of selection marks and drag outlines, 0 = none
    int32_t linecolor = 0;     // colour of those auxiliary lines
    int32_t pagelinauxtp = 0;  // pen style of guide lines: LineStyle + 1
    int32_t pagelinauxco = 0;  // colour of guide lines
    int32_t ruleunits = 0;     // 0 cm, 1 mm
    int32_t dratodra = 0;      // after drawing: 0 edit the object, 1 keep drawing
    int32_t imageop = 0;       // pictures: 0 embedded, 1 linked by path
    int32_t ondotim = 0;       // undo depth, 0 = no limit
    int32_t clearopt = 0;      // 1 = empty the internal clipboard on New/Close
    int32_t saveback = 0;      // 1 = keep a ".bak" of a file saved over
    int32_t showdbfield = 0;   // 1 = data-bound texts show their field names
    int32_t closeunre = 0;     // not 0 = undo and redo switched off

    bool operator==(const ProgramSettings&) const = default;
};

// Fills program().systemSettings from the settings file, and the design-area
// place and ruler minimums of the current document's page. Missing file,
// section or key give the defaults; a value that is no number gives 0.
void readSystemSettings();

}  // namespace pelvanto
