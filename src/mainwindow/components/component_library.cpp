/*
 * Saves single barcode, data-source and picture objects as one-object label files, and inserts
 * them again into the current document. withKind picks the document's list for a kind, so one
 * generic lambda serves all three kinds. Saving copies the object into a fresh document. Inserting
 * reads the file, renames and numbers the object, updates the program's object list, defaults and
 * selection, then notifies the views and records one undo step. The rest manages the library
 * folders: new categories, renames and deletes, each with its messages.
 */
#include "mainwindow/components/component_library.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "core/date_time.h"
#include "core/kind_names.h"
#include "core/new_document.h"
#include "core/program.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "platform/process_info.h"
#include "platform/prompts.h"

namespace pelvanto {

namespace fs = std::filesystem;

namespace {

// Indexed by the enum's value in componentKindInfo, so the order must stay Barcode, DataSource,
// Picture.
constexpr ComponentKindInfo kKinds[] = {{"Object/barcodeob", "lbc", ObjectType::Barcode},
                                        {"Object/dataob", "ldt", ObjectType::DataSource},
                                        {"Object/imageob", "lim", ObjectType::Picture}};

// Every branch calls the same lambda, so it must return one type for all three lists.
template <class F>
auto withKind(ComponentKind kind, LabelDocument& d, F&& f) {
    switch (kind) {
        case ComponentKind::Barcode:
            return f(d.barcodes);
        case ComponentKind::DataSource:
            return f(d.dataSources);
        case ComponentKind::Picture:
            // Picture breaks out of the switch and reaches the pictures list below, as does any
            // value outside the enum.
            break;
    }
    return f(d.pictures);
}

template <class T>
void forgetSecrets(T&) {}
// The plain overload is an exact match, so it wins over the empty template for data sources.
void forgetSecrets(DataSourceObject& source) { source.password.clear(); }

// The default record of a kind, which mirrors the object just inserted.
template <class T>
T& defaultsOf(Program& p);
// Only these three types are specialised; any other object type has no definition to link against.
template <>
BarcodeObject& defaultsOf(Program& p) {
    return p.barcodeDefaults;
}
template <>
DataSourceObject& defaultsOf(Program& p) {
    return p.dataSourceDefaults;
}
template <>
PictureObject& defaultsOf(Program& p) {
    return p.pictureDefaults;
}

void deselectAll(LabelDocument& d) {
    // Every object list of the document is cleared, not only the inserted kind's list.
    forEachObjectList(d, [](auto& list) {
        for (auto& o : list) o.selected = false;
    });
}

}  // namespace

const ComponentKindInfo& componentKindInfo(ComponentKind kind) { return kKinds[static_cast<int>(kind)]; }

std::string componentLibraryFolder(ComponentKind kind) {
    return programFilePath(componentKindInfo(kind).folder);
}

bool saveObjectAsComponent(ComponentKind kind, const LabelDocument& source, size_t index,
                           const std::string& folder, const std::string& name) {
    LabelDocument component;
    initNewLabelDocument(component);
    LabelDocument& from = const_cast<LabelDocument&>(source);
    const bool found = withKind(kind, from, [&](auto& list) {
        if (index >= list.size()) return false;
        // A copy, so clearing the password never touches the source document.
        auto object = list[index];
        forgetSecrets(object);
        object.selected = false;
        // The component holds this one object, so it takes layer and sequence number 1, matching
        // layerCount 1 below.
        object.layer = object.sequenceNumber = 1;
        objectList<std::decay_t<decltype(object)>>(component).push_back(object);
        return true;
    });
    // The component keeps the label's size and shape.
    component.page = source.page;
    component.page.layerCount = 1;
    // For folder "lib/cat", name "A" and Barcode this gives "lib/cat/A.lbc".
    const std::string path = (fs::path(folder) / (name + "." + componentKindInfo(kind).extension)).string();
    // A missing object, an empty name and a failed write all end in the same error message.
    if (found && !name.empty() && writeLabelFile(component, path)) return true;
    prompts().messageBox(translateText(8, 82, "MaConMoManConWinOwnInfo3", kComponentSaveError),
                         MsgStyle::IconError);
    return false;
}

bool insertComponent(ComponentKind kind, const std::string& path, const std::string& componentName) {
    LabelDocument component;
    if (!readLabelFile(path, component)) {
        prompts().messageBox(translateText(8, 82, "MaConMoManConWinPubInfo12", kComponentLoadError),
                             MsgStyle::IconError);
        return false;
    }
    Program& p = program();
    const int32_t typeCode = componentKindInfo(kind).typeCode;
    return withKind(kind, component, [&](auto& list) {
        // A file without an object of this kind returns false with no message.
        if (list.empty()) return false;
        using Object = typename std::decay_t<decltype(list)>::value_type;
        auto& target = objectList<Object>(p.currentDocument);
        Object object = list.front();
        // With two barcodes already in the document, the new one gets the kind's name followed by
        // "3".
        object.name = kindName(typeCode) + std::to_string(target.size() + 1);
        object.alias = componentName;
        p.currentDocument.currentType = typeCode;
        // The new entry goes to the front of the object list and becomes current.
        p.objectList.items.insert(p.objectList.items.begin(),
                                  {object.name + "(" + object.alias + ")", typeCode});
        p.objectList.currentIndex = 0;
        // Taken after the insert, so with four list entries the object gets layer and sequence
        // number 3.
        object.sequenceNumber = object.layer = p.objectList.count() - 1;
        deselectAll(p.currentDocument);
        object.selected = true;
        target.push_back(object);
        // The kind's defaults mirror the object just inserted.
        defaultsOf<Object>(p) = object;
        // The new size after push_back, so this is the new object's 0-based index plus one.
        p.currentObjectIndex = static_cast<int32_t>(target.size());
        p.currentDocument.page.layerCount += 1;
        p.objectSelected = 1;
        p.currentObjectType = typeCode;
        notifyObjectList();
        notifyRedraw();
        notifyPropertyPanel(typeCode);
        // Taken last, so the undo step holds the finished insert.
        pushUndoSnapshot();
        return true;
    });
}

bool isComponentName(const std::string& text) {
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos &&
           text.find('\0') == std::string::npos;
}

std::string newCategoryFolder(const std::string& parent, const std::string& baseName, int count) {
    const LocalDateTime now = readLocalClock();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const fs::path path = fs::path(parent) / (baseName + stamp + std::to_string(count));
    std::error_code error;
    // The error-code overload throws nothing; an existing folder also yields false, giving an
    // empty path.
    return fs::create_directory(path, error) ? path.string() : std::string();
}

RenameOutcome renameComponent(const std::string& oldPath, const std::string& newPath,
                              const std::string& oldText, const std::string& newText, bool folder) {
    // Nothing changed, so nothing is renamed.
    if (oldText == newText) return RenameOutcome::Discard;
    std::error_code error;
    // A name must stay a name: no empty text, no "." or "..", no "/" that
    // would move the file into another folder.
    if (!isComponentName(newText)) {
        prompts().messageBox(oldText + translateText(8, 82, "MaConMoManConWinPubInfo10", " 更名失败！"),
                             MsgStyle::IconWarning);
        return RenameOutcome::Discard;
    }
    // A file's target counts as present if anything exists there, a folder's only if a directory
    // does.
    const auto present = [&](const std::string& path) {
        return folder ? fs::is_directory(path, error) : fs::exists(path, error);
    };
    // The source is gone, and the edited text is kept.
    if (!present(oldPath)) {
        prompts().messageBox(oldText + translateText(8, 82, "MaConMoManConWinPubInfo11", " 不存在！"),
                             MsgStyle::IconError);
        return RenameOutcome::Keep;
    }
    if (present(newPath)) {
        prompts().messageBox(newText + translateText(8, 82, "MaConMoManConWinPubInfo9", " 已存在！"),
                             MsgStyle::IconWarning);
        return RenameOutcome::Discard;
    }
    fs::rename(oldPath, newPath, error);
    if (error) {
        prompts().messageBox(oldText + translateText(8, 82, "MaConMoManConWinPubInfo10", " 更名失败！"),
                             MsgStyle::IconWarning);
        return RenameOutcome::Discard;
    }
    return RenameOutcome::Keep;
}

bool deleteComponent(const std::string& path, const std::string& text, bool folder) {
    std::error_code error;
    if (folder ? !fs::is_directory(path, error) : !fs::exists(path, error)) return false;
    const std::string question =
        text + (folder ? translateText(8, 82, "MaConMoManConWinPubInfo16", " 目录将被删除，是否确定！")
                       : translateText(8, 82, "MaConMoManConWinPubInfo17", " 文件将被删除，是否确定！"));
    if (prompts().messageBox(question, MsgStyle::YesNo + MsgStyle::IconWarning) != MsgAnswer::Yes)
        return false;
    if (folder)
        fs::remove_all(path, error);
    else
        fs::remove(path, error);
    return true;
}

}  // namespace pelvanto
