/*
 * Applies a colour toolbar swatch to the current kind's default record and its current object, and
 * opens the colour chooser. swatchField picks, at compile time, the record field a swatch writes,
 * with kind-specific fields checked before the general lineColour or fillColour. applySwatch
 * writes the default record first, then the current object at the 1-based currentObjectIndex, then
 * repaints and records an undo step. The label page is handled on its own through its two page
 * colours.
 */
#include "canvas/arrange/colour_commands.h"

#include <QColorDialog>
#include <QRandomGenerator>

#include "canvas/object_access.h"
#include "core/undo_history.h"
#include "platform/prompts.h"

namespace pelvanto {

namespace {

enum class Swatch { Pattern, Line, Fill };

// The field a swatch sets in a record of kind T, or nullptr when it has none.
template <class T>
Colour* swatchField(T& r, Swatch swatch) {
    // All checks are if constexpr, so a branch naming a field the record lacks is never
    // instantiated, and the first branch that applies wins; that is why each kind-specific case
    // comes before the requires check.
    constexpr int32_t k = T::kTypeCode;
    if (swatch == Swatch::Line) {
        if constexpr (k == ObjectType::Barcode) return &r.foregroundColour;
        if constexpr (k == ObjectType::FilledRectangle) return &r.fillColour1;
        if constexpr (requires { r.lineColour; }) return &r.lineColour;
    } else if (swatch == Swatch::Fill) {
        if constexpr (k == ObjectType::Barcode || k == ObjectType::Paragraph || k == ObjectType::Text)
            return &r.backgroundColour;
        if constexpr (k == ObjectType::FilledRectangle) return &r.fillColour2;
        if constexpr (k == ObjectType::Picture) return &r.transparentColour;
        if constexpr (requires { r.fillColour; }) return &r.fillColour;
    } else {
        if constexpr (k == ObjectType::Paragraph || k == ObjectType::Text) return &r.textColour;
        if constexpr (k == ObjectType::Circle || k == ObjectType::Rectangle || k == ObjectType::Diamond ||
                      k == ObjectType::Polygon)
            return &r.patternColour;
    }
    return nullptr;
}

void applySwatch(int32_t typeCode, Colour colour, Swatch swatch) {
    Program& p = program();
    if (typeCode == ObjectType::LabelPage) {
        // The page has no line colour: Fill sets labelColour and Pattern sets patternColour.
        if (swatch == Swatch::Line) return;
        (swatch == Swatch::Fill ? p.currentDocument.page.labelColour : p.currentDocument.page.patternColour) =
            colour;
        notifyPropertyPanel(typeCode);
        notifyRedraw();
        pushUndoSnapshot();
        return;
    }
    withObjectList(p.currentDocument, typeCode, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        T& defaults = p.defaultsFor<T>();
        Colour* field = swatchField(defaults, swatch);
        // The field depends only on the record type, and the list holds records of that same type,
        // so once the default record has the field, the current object's lookup below is never
        // null.
        if (field == nullptr || defaults.locked) return;
        *field = colour;
        notifyPropertyPanel(typeCode);
        const int32_t index = p.currentObjectIndex;
        // currentObjectIndex is 1-based. With 0 or an index past the list, only the default record
        // changes.
        if (index >= 1 && index <= static_cast<int32_t>(list.size()))
            *swatchField(list[index - 1], swatch) = colour;
        if (!defaults.hidden) notifyRedraw();
        pushUndoSnapshot();
    });
}

}  // namespace

void applyPatternColour(int32_t typeCode, Colour colour) { applySwatch(typeCode, colour, Swatch::Pattern); }
void applyLineColour(int32_t typeCode, Colour colour) { applySwatch(typeCode, colour, Swatch::Line); }
void applyFillColour(int32_t typeCode, Colour colour) { applySwatch(typeCode, colour, Swatch::Fill); }

int64_t chooseColour(Colour initial) {
    // Each opening fills the dialog's 16 custom slots with new random colours.
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    for (int i = 0; i < 16; ++i) {
        const int red = random.bounded(256), green = random.bounded(256), blue = random.bounded(256);
        QColorDialog::setCustomColor(i, QColor(red, green, blue));
    }
    const std::optional<uint32_t> chosen = prompts().chooseColour(initial);
    // The chosen value is widened to 64 bits so that -1 for cancel cannot clash with any 32-bit
    // colour.
    return chosen ? static_cast<int64_t>(*chosen) : -1;
}

}  // namespace pelvanto
