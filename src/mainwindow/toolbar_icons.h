#pragma once
// The pictures of the toolbar buttons: one line-art SVG per command in the
// program's resources (icons/pelvanto_icons.qrc, under ":/icons/"), drawn on
// a 24 x 24 grid and clear at 16 and 24 pixels. Where the desktop's icon
// theme names the action (document-new, edit-undo, zoom-in ...), the theme's
// icon is shown and ours is the fallback.
#include <QIcon>
#include <string>

namespace pelvanto {

struct CommandIconName {
    std::string picture;  // our SVG, without ".svg"; empty for a command without a picture
    std::string theme;    // the freedesktop icon name of the action; empty when there is none
};

// The picture names of the command a toolbar button or menu item runs with
// its argument.
CommandIconName commandIconName(const std::string& command, int argument);

// The icon of that command: the theme's, or ours; the null icon for a command
// without a picture.
QIcon commandIcon(const std::string& command, int argument);

// Our own picture of the command, never the theme's (what the theme falls back to).
QIcon ownCommandIcon(const std::string& command, int argument);

// The program's icon ("pelvanto.svg"): a barcode label.
QIcon programIcon();

}  // namespace pelvanto
