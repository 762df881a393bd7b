/*
 * Builds a ControlDefinition from positional arguments, so a definition's controls can be written
 * one call per row.
 */
#pragma once
// One row of a window definition table, with the trailing columns optional.
#include <string>

#include "windows/window_definition.h"

namespace pelvanto {

// Defaults leave the caption key and caption empty, module and window 0, the control visible, and
// no properties. Strings and properties are moved into place.
inline ControlDefinition controlRow(ControlKind kind, std::string name, std::string parent, int x, int y,
                                    int width, int height, std::string captionKey = {},
                                    std::string caption = {}, int captionModule = 0, int captionWindow = 0,
                                    bool visible = true, ControlProperties properties = {}) {
    ControlDefinition c;
    c.kind = kind;
    c.name = std::move(name);
    c.parent = std::move(parent);
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.captionKey = std::move(captionKey);
    c.caption = std::move(caption);
    c.captionModule = captionModule;
    c.captionWindow = captionWindow;
    c.visible = visible;
    c.properties = std::move(properties);
    return c;
}

}  // namespace pelvanto
