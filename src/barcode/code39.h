#pragma once
// Code 39 and Code 39 Extended: the element-pattern table, the full-ASCII pair
// table, the mod-43 check, and the element-pattern helpers that Codabar shares.
//
// An element pattern is a text of "W" wide bar, "N" narrow bar, "w" wide
// space and "n" narrow space, first element first; a wide element is the
// object's wide/narrow ratio wide.

#include <string>

#include "barcode/frame.h"
#include "barcode/other_encoders.h"

namespace pelvanto {

// The nine-letter pattern of a Code 39 character ("0"-"9", "A"-"Z", "-", ".",
// space, "$", "/", "+", "%", "*"); the empty text for anything else.
std::string lookupCode39Pattern(const std::string& character);
// The check value 0-42 of a character of the 43-character set; -1 otherwise
// ("*" included).
int code39CharToValue(const std::string& character);
// The character of a value 0-42; the empty text otherwise.
std::string code39ValueToChar(int value);
// The Code 39 characters that write one character of the full-ASCII set
// (codes 0-127): itself, or a shift character and a letter; empty above 127.
std::string expandCode39ExtendedChar(unsigned char character);
// The pattern of a full-ASCII character: 9 letters, or 19 for a pair (the two
// patterns joined by "n"); the empty text when it has no entry.
std::string lookupCode39ExtendedPatterns(const std::string& character);

// The width of an element pattern in modules: "W"/"w" count the ratio,
// "N"/"n" count 1, other letters nothing.
float measurePatternModules(const std::string& pattern, float ratio);

// Appends the elements of a pattern to the symbol's widths. Elements of the
// same kind that meet (a space after a space) merge into one.
void appendPatternWidths(Symbol& symbol, const char* pattern, float ratio);
// One element; a bar or space that follows an element of its own kind widens it.
void appendElementWidth(Symbol& symbol, bool bar, float width);

// The object's wide/narrow ratio; a text that is no number, a negative or an
// unbounded value reads as 0 (wide elements then take no room).
float readWideNarrowRatio(const BarcodeObject& object);

// The human-readable text after the object's grouping rule.
std::string groupedBarcodeText(const BarcodeObject& object, const std::string& text);

// Draws a width-based symbol into the box and, with showText, its text.
void drawLinearSymbol(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                      const BarBox& box, const InsetTable& insets);

}  // namespace pelvanto
