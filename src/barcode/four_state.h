#pragma once
// The Royal Mail 4-state customer code (also the Singapore 4-state postal
// code) and KIX: the 36-character table of four-bar groups with its row and
// column values, the row/column check character, and the layout of bar-state
// symbols that all postal drawers share.
//
// Bar groups here use the digits of the table: "0" full, "1" ascender,
// "2" descender, "3" tracker. Symbol::states holds the letters F, A, D, T.

#include <string>

#include "barcode/frame.h"
#include "barcode/other_encoders.h"

namespace pelvanto {

// The four bars of "0"-"9", "A"-"Z"; a lone ascender for "(" and a lone full
// bar for ")"; the empty text for anything else (lower case included).
std::string lookupRm4sccBars(const std::string& character);
// Row and column value 0-5 of a table character; 0 for anything else.
int lookupRm4sccRowValue(const std::string& character);
int lookupRm4sccColumnValue(const std::string& character);
// The check-table character at a row and a column (taken mod 6).
std::string lookupRm4sccCharacter(int row, int column);

// Bar digits "0"-"3" to state letters F, A, D, T (other digits are left out).
void appendBarDigitsAsStates(std::string& states, const char* barDigits);

// drawBarStateSymbol with the reading of "T" given: the short bar of PostNet
// and Planet (heightModulated) or the 4-state tracker.
float drawBarStates(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                    const BarBox& box, bool heightModulated);

// Draws symbol.states and, with showText, symbol.text with the pitch as the
// module width.
void drawBarStateWithText(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                          const BarBox& box, const InsetTable& insets, bool heightModulated);

}  // namespace pelvanto
