#pragma once
// How a property field reads the text typed into its box: the parse, the
// bounds a typed value is put back on, and what the box shows afterwards.
// Headless, so the rules are tested by tables; the widget binding
// (field_binding.h) only feeds texts in.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "properties/pixel_converter.h"

namespace pelvanto {

enum class FieldParse {
    Text,         // the text as typed
    Millimetres,  // a number written back with two decimals; that text gives the value
    WholeNumber,  // a number; the value is its whole part (fraction dropped)
    Pixels,       // a whole number of screen pixels, stored as canvas units
    Number,       // a number kept as typed (the box keeps its text)
};

struct FieldRule {
    FieldParse parse = FieldParse::Text;
    // A typed value past a bound is put back on it (the bound as a whole
    // number) and the input focus goes to the design canvas.
    std::optional<std::pair<double, double>> bounds;
    // Spin arrows step by one and wrap at the bounds.
    bool spins = false;
    bool redraws = true;            // a stored change repaints the label view
    bool focusCanvasAfter = false;  // left and top commits end on the canvas
    // False when the store records its own change (the canvas nudge repaints
    // and pushes the undo step itself).
    bool recorded = true;
};

struct ParsedField {
    std::string boxText;   // the box's text after the commit
    std::string text;      // Text: the value
    double number = 0;     // Millimetres, Number: the value; WholeNumber: the whole part
    int32_t units = 0;     // Pixels: the value in canvas units
    bool clamped = false;  // the text was put back on a bound
    // Millimetres beyond the longest length a label is laid out with
    // (kLargestSheetLengthMm either way): nothing is stored, as a float would
    // hold no such length and the file would keep none.
    bool refused = false;
};

inline FieldRule fieldRule(FieldParse parse, std::optional<std::pair<double, double>> bounds = std::nullopt,
                           bool spins = false) {
    FieldRule rule;
    rule.parse = parse;
    rule.bounds = bounds;
    rule.spins = spins;
    return rule;
}

ParsedField parseField(const std::string& typed, const FieldRule& rule, const PixelConverter& pixels);

}  // namespace pelvanto
