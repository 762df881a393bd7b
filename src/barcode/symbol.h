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
};

// Encodes the object's data in its symbology. An empty Symbol for a symbology
// that has no linear encoder here or data that cannot be encoded at all.
Symbol buildSymbol(const BarcodeObject& object);

}  // namespace pelvanto
