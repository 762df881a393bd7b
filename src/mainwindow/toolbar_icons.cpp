/*
 * Maps each toolbar command, with its argument, to the name of our SVG picture and, for some
 * commands, a desktop theme name, and turns those names into icons. The table is built once, on
 * first use. A look-up tries the exact argument first and then kAnyArgument. commandIcon prefers
 * the theme's icon and falls back to ours; ownCommandIcon only ever gives ours. The resources are
 * registered on the first icon asked for, before svgFileIcon reads ":/icons/<name>.svg".
 */
#include "mainwindow/toolbar_icons.h"

#include <array>
#include <climits>
#include <map>
#include <utility>

#include "mainwindow/command_table.h"
#include "mainwindow/svg_icon_engine.h"

// The resources live in this static library: registered before the first look-up.
static void initIconResources() { Q_INIT_RESOURCE(pelvanto_icons); }

namespace pelvanto {

namespace {

using Key = std::pair<std::string, int>;

// The pictures of every command on the six strips, by command and argument;
// kAnyArgument for a command whose argument plays no part in its picture.
constexpr int kAnyArgument = INT_MIN;

// The table is a function-local static filled by a lambda, so it is built on the first call only.
// `both` gives a command a theme name equal to its picture name. `own` leaves the theme empty, so
// only our picture is shown.
const std::map<Key, CommandIconName>& iconNames() {
    static const std::map<Key, CommandIconName> names = [] {
        std::map<Key, CommandIconName> n;
        // For example, ("cutSelection", any) gets {"edit-cut", "edit-cut"}, so commandIcon asks
        // the theme for "edit-cut" first.
        auto both = [&n](const std::string& command, int argument, const std::string& name) {
            n[{command, argument}] = {name, name};
        };
        // The theme stays empty, so commandIcon returns our picture without consulting the theme.
        auto own = [&n](const std::string& command, int argument, const std::string& name) {
            n[{command, argument}] = {name, ""};
        };
        // The edit strip.
        both("createNewLabel", kAnyArgument, "document-new");
        both("openLabelWithDialog", kAnyArgument, "document-open");
        both("saveCurrentLabel", kAnyArgument, "document-save");
        both("cutSelection", kAnyArgument, "edit-cut");
        both("copySelection", kAnyArgument, "edit-copy");
        both("pasteClipboard", kAnyArgument, "edit-paste");
        own("duplicateLastObjectOfCurrentType", kAnyArgument, "duplicate");
        // One command with two arguments gets two pictures: 1 is redo and -1 is undo.
        both("stepUndoHistory", 1, "edit-redo");
        both("stepUndoHistory", -1, "edit-undo");
        // The object strip, by tool number.
        const std::array<const char*, 13> tools{
            "tool-pointer",      "object-barcode", "object-line",
            "object-curve",      "object-ellipse", "object-rectangle",
            "object-diamond",    "object-polygon", "object-filled-rectangle",
            "object-paragraph",  "object-text",    "object-picture",
            "object-data-source"};
        // Tool number i gets tools[i]: 0 is "tool-pointer" and 12 is "object-data-source". The 13
        // names cover the 13 tool numbers.
        for (int i = 0; i < static_cast<int>(tools.size()); ++i) own("objectToolbarClicked", i, tools[i]);
        // The zoom strip.
        both("cmdZoomIn", kAnyArgument, "zoom-in");
        both("zoomOutStep", kAnyArgument, "zoom-out");
        both("cmdZoomFit", kAnyArgument, "zoom-fit-best");
        both("resetZoomTo100", kAnyArgument, "zoom-original");
        // The alignment strip, by button index (6, 11 and 15 are separators).
        const std::array<std::pair<int, const char*>, 17> format{{{0, "align-left"},
                                                                  {1, "align-right"},
                                                                  {2, "align-top"},
                                                                  {3, "align-bottom"},
                                                                  {4, "align-centres-horizontally"},
                                                                  {5, "align-centres-vertically"},
                                                                  {7, "centre-on-page-vertically"},
                                                                  {8, "centre-on-page-horizontally"},
                                                                  {9, "distribute-horizontally"},
                                                                  {10, "distribute-vertically"},
                                                                  {12, "same-width"},
                                                                  {13, "same-height"},
                                                                  {14, "same-size"},
                                                                  {16, "rotate-0"},
                                                                  {17, "rotate-90"},
                                                                  {18, "rotate-180"},
                                                                  {19, "rotate-270"}}};
        // The separator indices 6, 11 and 15 get no entry, and onFormatToolbarClick has no
        // kAnyArgument entry. A look-up for them therefore finds nothing and gives the null icon.
        for (const auto& [index, name] : format) own("onFormatToolbarClick", index, name);
        // The view strip.
        own("changeZOrder", 0, "raise");
        own("changeZOrder", 1, "lower");
        own("changeZOrder", 2, "raise-to-top");
        own("changeZOrder", 3, "lower-to-bottom");
        // The arguments are the SelectionFlag values that the view strip's buttons pass.
        own("setSelectionFlag", SelectionFlag::Show, "show");
        own("setSelectionFlag", SelectionFlag::Hide, "hide");
        own("setSelectionFlag", SelectionFlag::Lock, "lock");
        own("setSelectionFlag", SelectionFlag::Unlock, "unlock");
        // The settings strip.
        both("onSettingsToolbarClick", 0, "format-text-bold");
        both("onSettingsToolbarClick", 1, "format-text-italic");
        both("onSettingsToolbarClick", 2, "format-text-underline");
        both("onSettingsToolbarClick", 4, "format-justify-left");
        both("onSettingsToolbarClick", 5, "format-justify-center");
        both("onSettingsToolbarClick", 6, "format-justify-right");
        both("cmdPrintSetup", kAnyArgument, "document-page-setup");
        both("openPrintPreview", kAnyArgument, "document-print-preview");
        both("cmdPrint", kAnyArgument, "document-print");
        own("cmdBatchData", kAnyArgument, "batch-data");
        own("cmdSystemSettings", kAnyArgument, "preferences-system");
        return n;
    }();
    return names;
}

// The static is initialised by a comma expression, so Q_INIT_RESOURCE runs exactly once, on the
// first call, before any path is opened. "zoom-in" becomes ":/icons/zoom-in.svg".
QIcon resourceIcon(const std::string& picture) {
    static const bool registered = (initIconResources(), true);
    (void)registered;
    return svgFileIcon(QString::fromStdString(":/icons/" + picture + ".svg"));
}

}  // namespace

// Tries (command, argument), then (command, kAnyArgument); if neither is found, both names are
// empty. ("stepUndoHistory", -1) finds edit-undo. ("cmdZoomIn", 5) falls back to zoom-in.
// ("onFormatToolbarClick", 6) finds nothing.
CommandIconName commandIconName(const std::string& command, int argument) {
    const auto& names = iconNames();
    if (auto found = names.find({command, argument}); found != names.end()) return found->second;
    if (auto found = names.find({command, kAnyArgument}); found != names.end()) return found->second;
    return {};
}

// An empty picture gives the null icon without touching the resources; a missing file also gives a
// null icon, through svgFileIcon.
QIcon ownCommandIcon(const std::string& command, int argument) {
    const CommandIconName name = commandIconName(command, argument);
    return name.picture.empty() ? QIcon() : resourceIcon(name.picture);
}

// With a theme name, QIcon::fromTheme returns the current theme's icon when the theme has one and
// ours otherwise. Without a theme name, ours is returned directly.
QIcon commandIcon(const std::string& command, int argument) {
    const CommandIconName name = commandIconName(command, argument);
    if (name.picture.empty()) return {};
    QIcon ours = resourceIcon(name.picture);
    if (name.theme.empty()) return ours;
    return QIcon::fromTheme(QString::fromStdString(name.theme), ours);
}

// Read from ":/icons/pelvanto.svg", through the same one-time resource registration.
QIcon programIcon() { return resourceIcon("pelvanto"); }

}  // namespace pelvanto
