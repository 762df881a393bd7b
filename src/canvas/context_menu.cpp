/*
 * Decides which context menu items a selection shows; any item left as nullopt keeps the
 * visibility it had before.
 */
#include "canvas/context_menu.h"

#include "core/program.h"

namespace pelvanto {

ContextMenuState contextMenuItems(bool several, int32_t typeCode) {
    ContextMenuState menu;
    auto set = [&](int from, int to, bool shown) {
        for (int n = from; n <= to; ++n) menu.shown[n] = shown;
    };
    // For several objects the per-kind items are hidden and the style ticks keep their defaults.
    if (several) {
        set(1, 6, false);
        set(11, 18, false);
        return menu;
    }
    // A code that is no object kind leaves every item as it was.
    if (!isObjectKindCode(typeCode)) return menu;
    set(1, 3, true);
    set(6, 6, true);
    const bool library = typeCode == ObjectType::Barcode || typeCode == ObjectType::Picture ||
                         typeCode == ObjectType::DataSource;
    menu.shown[4] = library;
    menu.shown[5] = typeCode == ObjectType::Picture;
    set(11, 18, typeCode == ObjectType::Paragraph);
    if (typeCode == ObjectType::Paragraph) {
        // The ticks come from the program's paragraph defaults.
        const ParagraphObject& p = program().paragraphDefaults;
        menu.bold = p.bold;
        menu.italic = p.italic;
        menu.underline = p.underline;
        menu.alignment = p.alignment;
    }
    return menu;
}

}  // namespace pelvanto
