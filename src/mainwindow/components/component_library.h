#pragma once
// The object component library: single barcode, data-source and picture
// objects kept as label files under the program folder's "Object" folder
// (barcodeob/*.lbc, dataob/*.ldt, imageob/*.lim), in category folders of
// any depth.
#include <cstdint>
#include <string>

#include "core/records.h"

namespace pelvanto {

enum class ComponentKind { Barcode, DataSource, Picture };

struct ComponentKindInfo {
    const char* folder;     // below the program folder
    const char* extension;  // without the dot
    int32_t typeCode;
};
const ComponentKindInfo& componentKindInfo(ComponentKind kind);
// programFolder()/Object/<kind folder>
std::string componentLibraryFolder(ComponentKind kind);

// Writes object `index` (0-based) of the kind's list of `source` as the
// component `folder`/`name`.<extension>. A data-source component keeps no
// database password. False (and a message) when it cannot be written.
bool saveObjectAsComponent(ComponentKind kind, const LabelDocument& source, size_t index,
                           const std::string& folder, const std::string& name);

// Inserts the first object of the kind from the component file into the
// current document as a new object named with the kind's name and the next
// number, `componentName` as its alias, on the next layer; it becomes the
// only selected object and one undo step. A file that cannot be read says
// so; a file without such an object does nothing. True when inserted.
bool insertComponent(ComponentKind kind, const std::string& path, const std::string& componentName);

// A new category folder in `parent`: base name, date and time, `count`.
// The path made, empty when it could not be made.
std::string newCategoryFolder(const std::string& parent, const std::string& baseName, int count);

// A text that can name a component file or category: not empty, not "."
// or "..", no "/".
bool isComponentName(const std::string& text);

// Renames a component file or category folder after an edit of its tree
// text; shows the messages of a missing source, an existing target or a
// failed rename (a text that is no name fails). Keep: the edit stays; Discard: the old text comes back.
enum class RenameOutcome { Keep, Discard };
RenameOutcome renameComponent(const std::string& oldPath, const std::string& newPath,
                              const std::string& oldText, const std::string& newText, bool folder);

// Asks and deletes a component file or a whole category folder; true when
// the item should leave the tree.
bool deleteComponent(const std::string& path, const std::string& text, bool folder);

inline constexpr const char* kComponentLoadError = "加载对象组件错误！";
inline constexpr const char* kComponentSaveError = "保存对象组件失败！";

}  // namespace pelvanto
