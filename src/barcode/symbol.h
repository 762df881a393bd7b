#pragma once
// The encoded form of a barcode object: what every drawer, the module-width
// computation and the symbol length are derived from, so they never drift apart.

#include <string>
#include <vector>

namespace pelvanto {

struct BarcodeObject;

struct Symbol {
    // Element widths in narrow modules, bar first, alternating bar and space,
    // from the first bar to the last (start and stop included, quiet zones
    // excluded). A wide element is the object's wide/narrow ratio.
    std::vector<float> widths;
    // For 4-state and PostNet/Planet symbols one letter per bar: F full,
    // A ascender, D descender, T tracker (PostNet/Planet: F tall, T short).
    std::string states;
    // The human-readable text as drawn.
    std::string text;
    // Module widths the drawer keeps empty inside the box before the first
    // bar and after the last one (quiet zones, and a symbol's own trailing
    // space such as the last module of the Industrial 2 of 5 stop). The box
    // is divided by leadingQuiet + sum(widths) + trailingQuiet.
    float leadingQuiet = 0;
    float trailingQuiet = 0;
};

// Encodes the object's data in its symbology. An empty Symbol for a symbology
// that has no encoder (codes outside 0 to 39).
Symbol buildSymbol(const BarcodeObject& object);

// The number of modules the box is divided by: quiet zones and elements; for
// a bar-state symbol of b bars, 2b - 1 (one pitch for every bar and gap).
float symbolModuleCount(const Symbol& symbol);

// Turns a module text ("1" bar, "0" space) into a Symbol's widths; a trailing
// run of spaces goes to trailingQuiet, leading spaces to leadingQuiet.
void appendModulesAsWidths(Symbol& symbol, const std::string& modules);

}  // namespace pelvanto
