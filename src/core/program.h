#pragma once
// The program-wide state of the designer: the four documents, the undo
// history, the internal clipboard, the settings, the per-kind default records,
// the selection state, the re-entrancy flags, the window arguments, the
// change notification that the views follow, and the hooks through which the
// lower layers ask the windows for what only they can give.
//
// There is one Program for the whole run, reached through program(). Tests
// start from a fresh one with resetProgram(). Everything runs on the one
// user-interface thread; nothing here is locked.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/changed_objects.h"
#include "core/date_time.h"
#include "core/document_snapshot.h"
#include "core/records.h"

namespace pelvanto {

// One entry of the main window's object list (the combo box of the page and
// the objects): the text shown and the item number, an ObjectType code.
struct ObjectListItem {
    std::string text;
    int32_t typeCode = 0;
    bool operator==(const ObjectListItem&) const = default;
};

// What the object list shows. Entry 0 is the top. Core keeps the model; the
// main window mirrors it into its combo box on each Changed::ObjectList.
struct ObjectListModel {
    std::vector<ObjectListItem> items;
    int currentIndex = -1;  // -1: no current item

    int count() const { return static_cast<int>(items.size()); }
    // The item number of the current entry, 0 when there is none.
    int32_t currentTypeCode() const {
        return currentIndex >= 0 && currentIndex < count() ? items[currentIndex].typeCode : 0;
    }
    bool operator==(const ObjectListModel&) const = default;
};

// Enabled states of the edit commands that core changes. Initial values are
// those of the main window's definition.
struct EditCommandStates {
    // Undo / Redo: Edit menu items "撤消(&U)" and "重复(&R)", edit toolbar
    // buttons 10 (Undo) and 9 (Redo).
    bool undoMenu = true;
    bool redoMenu = true;
    bool undoButton = false;
    bool redoButton = false;
    // Paste: Edit menu "粘贴(&V)", context menu "粘贴(&V)", toolbar button 6.
    bool pasteMenu = false;
    bool pasteContextMenu = true;
    bool pasteButton = false;
    // Cut / Copy / Delete: toolbar buttons 4 and 5, Edit menu "复制(&C)",
    // "剪切(&T)", "删除(&D)".
    bool cutButton = false;
    bool copyButton = false;
    bool copyMenu = false;
    bool cutMenu = false;
    bool deleteMenu = false;
    bool operator==(const EditCommandStates&) const = default;
};

// Narrow module width in mils of a barcode of the given symbology and data
// in a box of the given size (hundredths of a millimetre).
using ModuleWidthFunction =
    std::function<float(int32_t symbology, const std::string& data, bool checkDigit, int32_t rotation,
                        const std::string& wideNarrowRatio, float boxWidth, float boxHeight)>;

// The answer for EAN-13 (95 modules and 18 quiet-zone modules): the box
// extent along the bars' run / 113 * 0.3937. The default of
// Program::computeBarcodeModuleWidth until the barcode engine installs its own.
float ean13ModuleWidth(int32_t symbology, const std::string& data, bool checkDigit, int32_t rotation,
                       const std::string& wideNarrowRatio, float boxWidth, float boxHeight);

// What a change touched, so that a view can do less for a narrow change. A
// view that cannot tell the parts apart shows everything afresh.
namespace Changed {
enum : uint32_t {
    Drawing = 1u << 0,        // the label as drawn: objects, page, guide lines, selection marks
    ObjectList = 1u << 1,     // the object list's entries (its current entry included)
    ListSelection = 1u << 2,  // only the object list's current entry
    CommandStates = 1u << 3,  // Program::commands
    PropertyPage = 1u << 4,   // the property panel is to show the page of DocumentChange::pageType
    Selection = 1u << 5,      // what is selected (core/selection.h) changed or was set again
};
}  // namespace Changed

// One notification of a change to the document or to what the designer shows
// of it. Every change ends in one (a command, undo and redo, the clipboard, a
// panel commit, a window's OK, a drag); the views (the design canvas, the
// property panel, the object list, the status bar) each follow it through a
// listener of their own.
struct DocumentChange {
    uint32_t what = 0;     // Changed:: bits
    int32_t pageType = 0;  // with Changed::PropertyPage: an ObjectType code (10000000 = page)
    // With Changed::Drawing: every object the change wrote (changed_objects.h;
    // a list whose length changed is looked at whole, selection and outlines
    // are looked at anyway); none: any object may have changed.
    const ChangedObjects* objects = nullptr;
    bool touches(uint32_t bits) const { return (what & bits) != 0; }
};
using ChangeListener = std::function<void(const DocumentChange&)>;

// The listeners of the run in the order they were added. Ids are never
// reused, not even across resetProgram, so removing a listener of an earlier
// program does nothing.
class ChangeListeners {
  public:
    int add(ChangeListener listener);
    // Safe while a notification runs: the listener is not called any more.
    void remove(int id);
    void notify(const DocumentChange& change);
    int count() const;

  private:
    std::vector<std::pair<int, ChangeListener>> listeners_;
    int notifying_ = 0;
};

// Hooks that one higher layer fills and whose answer the lower layers need.
// Each defaults to doing nothing (or to core's own answer), so the document
// model runs headless in tests and in command-line printing. Nobody assigns a
// hook another layer has filled; views that follow changes add a listener.
struct ProgramHooks {
    // Give the input focus to the design canvas (filled by the canvas).
    std::function<void()> focusDesignCanvas;
    // Let pending window events (no user input) run. Used by the undo step;
    // never by the text lookup.
    std::function<void()> letPendingEventsRun;
    // The local clock for date and time texts; unset = the computer's clock.
    std::function<LocalDateTime()> clock;
    // Set by the barcode engine; defaults to ean13ModuleWidth.
    ModuleWidthFunction computeBarcodeModuleWidth = ean13ModuleWidth;
};

struct Program {
    // The four documents of the run.
    LabelDocument currentDocument;
    LabelDocument objectClipboard;  // internal clipboard: copies of cut/copied objects
    LabelDocument previewDocument;
    LabelDocument printDocument;

    // Undo history: snapshots oldest first, numbered from 1; undoPosition is
    // the number of the snapshot the current document matches (0 = none).
    UndoHistory undoHistory;
    int32_t undoPosition = 0;
    int32_t documentModified = 0;

    ProgramSettings systemSettings;

    // Per-kind default records: what the property panels show and edit.
    BarcodeObject barcodeDefaults;
    LineObject lineDefaults;
    CurveObject curveDefaults;
    CircleObject circleDefaults;
    RectangleObject rectangleDefaults;
    DiamondObject diamondDefaults;
    PolygonObject polygonDefaults;
    FilledRectangleObject fillDefaults;
    ParagraphObject paragraphDefaults;
    TextObject textDefaults;
    PictureObject pictureDefaults;
    DataSourceObject dataSourceDefaults;
    RfidObject rfidDefaults;
    GuideLine currentGuideLine;  // copy of the selected guide line (core/selection.h)

    // Selection state; what is selected is read through core/selection.h.
    int32_t currentObjectType = 0;   // ObjectType of the current entry
    int32_t currentObjectIndex = 0;  // 1-based index in its kind's list
    int32_t objectSelected = 0;      // 1 while an object is the current selection
    bool multipleSelection = false;
    // The current object that a command taking several at once left (see
    // markCurrentObjectUnchosen in core/selection.h); 0: none.
    int32_t unchosenObjectType = 0;
    int32_t unchosenObjectIndex = 0;
    int32_t currentTool = 0;  // ObjectType of the active tool, 10000000 = pointer
    int32_t toolActive = 0;
    int32_t rulerMarkX = 0;  // -10 = no mark
    int32_t rulerMarkY = 0;

    // Re-entrancy flags: the canvas repaint returns at once / change handlers
    // do nothing while a panel or window is being filled.
    bool suppressRedraw = false;
    bool panelUpdating = false;

    // Window arguments: values carried into a modal window and back.
    std::string dialogTextArg1;
    std::string dialogTextArg2;
    std::string pickerTextArg;
    int32_t dialogResult = 0;
    std::string mainDialogTextArg;
    std::vector<std::string> mainDialogTextArgs;  // further text arguments of the same kind
    int32_t mainDialogResult = 0;
    ByteBlock mainOriginalPicture;
    int32_t dynamicInputLabelNumber = 0;
    int32_t dynamicInputKeepArg = 0;
    int32_t dynamicInputHideArg = 0;
    std::string batchFileArg;
    std::string printRangeText;
    int32_t printRangeChosen = 0;
    int32_t settingsFromPreview = 0;
    int32_t wizardResult = 0;
    std::string wizardFilePath;
    int32_t formulaTargetType = 0;  // ObjectType whose formula the formula window edits
    std::vector<std::string> formulaSqlItems;
    int32_t helperSymbologyArg = 0;
    ByteBlock originalPicture;
    std::string importFilePath;
    std::string importTextArg;
    int32_t importKind = 0;
    std::string importResult;  // the table the import-table window answers with
    int32_t dataSourceWindowResult = 0;
    int32_t headerFontChosen = 0;
    int32_t pageNumberFontChosen = 0;
    PageHeaderSettings headerSettingsCopy;
    PageNumberSettings pageNumberSettingsCopy;

    // Print run and panel state that lives for the whole run.
    int32_t pageNumberSkipCounter = 0;
    int32_t panelPageHeight = 0;
    struct PropertyPageState {
        bool captionsTranslated[14] = {};
        std::string pageTypeCaption[14];
    } propertyPageState;
    bool curveWindowFilling = false;
    bool fillWindowFilling = false;
    bool paragraphWindowFilling = false;
    bool polygonWindowFilling = false;
    bool textWindowFilling = false;
    std::vector<std::string> componentScanPaths;
    std::vector<std::string> dnsServerList;

    // Picks the start and stop characters of Codabar data that names none.
    std::mt19937 codabarStartStop{std::random_device{}()};

    // The main window's object list and edit command states.
    ObjectListModel objectList;
    EditCommandStates commands;

    ProgramHooks hooks;
    ChangeListeners changeListeners;

    // The default record of a record type: defaultsFor<TextObject>() is
    // textDefaults.
    template <class T>
    T& defaultsFor();
};

template <>
inline BarcodeObject& Program::defaultsFor() {
    return barcodeDefaults;
}
template <>
inline LineObject& Program::defaultsFor() {
    return lineDefaults;
}
template <>
inline CurveObject& Program::defaultsFor() {
    return curveDefaults;
}
template <>
inline CircleObject& Program::defaultsFor() {
    return circleDefaults;
}
template <>
inline RectangleObject& Program::defaultsFor() {
    return rectangleDefaults;
}
template <>
inline DiamondObject& Program::defaultsFor() {
    return diamondDefaults;
}
template <>
inline PolygonObject& Program::defaultsFor() {
    return polygonDefaults;
}
template <>
inline FilledRectangleObject& Program::defaultsFor() {
    return fillDefaults;
}
template <>
inline ParagraphObject& Program::defaultsFor() {
    return paragraphDefaults;
}
template <>
inline TextObject& Program::defaultsFor() {
    return textDefaults;
}
template <>
inline PictureObject& Program::defaultsFor() {
    return pictureDefaults;
}
template <>
inline DataSourceObject& Program::defaultsFor() {
    return dataSourceDefaults;
}
template <>
inline RfidObject& Program::defaultsFor() {
    return rfidDefaults;
}
template <>
inline GuideLine& Program::defaultsFor() {
    return currentGuideLine;
}

// The one program-wide state.
Program& program();

// Replaces the state by a fresh one (all numbers 0, all texts empty, no
// hooks) and then runs every reset hook, so state that higher folders keep
// outside Program starts fresh too. For tests and for the end of the run.
void resetProgram();

// Registers a routine that resetProgram runs after replacing the state, in
// the order of registration. A folder above core that keeps run-wide state of
// its own registers its reset once (for example from a static initializer or
// its first use). Hooks stay registered for the whole run.
void addProgramResetHook(std::function<void()> hook);

// Start and end of the run: every program-wide record created empty, and
// everything freed at the end.
inline void initGlobals() { resetProgram(); }
inline void freeGlobals() { resetProgram(); }

// Adds a listener to the change notification of the current program and
// returns its id (never 0). A fresh program (resetProgram) has none.
int addChangeListener(ChangeListener listener);
void removeChangeListener(int id);
// Tells every listener of the current program, in the order they were added.
void notifyChange(const DocumentChange& change);

// A listener that is removed when its owner goes (a widget's member).
class ChangeSubscription {
  public:
    ChangeSubscription() = default;
    explicit ChangeSubscription(ChangeListener listener) : id_(addChangeListener(std::move(listener))) {}
    ChangeSubscription(ChangeSubscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    ChangeSubscription& operator=(ChangeSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ChangeSubscription(const ChangeSubscription&) = delete;
    ChangeSubscription& operator=(const ChangeSubscription&) = delete;
    ~ChangeSubscription() { reset(); }
    void reset() {
        if (id_ != 0) removeChangeListener(std::exchange(id_, 0));
    }

  private:
    int id_ = 0;
};

// The usual notifications by what they touched.
inline void notifyRedraw() { notifyChange({Changed::Drawing}); }
// A redraw after a change that names every object it wrote.
inline void notifyRedraw(const ChangedObjects& changed) { notifyChange({Changed::Drawing, 0, &changed}); }
inline void notifyCommandStates() { notifyChange({Changed::CommandStates}); }
inline void notifyObjectList() { notifyChange({Changed::ObjectList}); }
inline void notifyListSelection() { notifyChange({Changed::ListSelection}); }
inline void notifyPropertyPanel(int32_t typeCode) { notifyChange({Changed::PropertyPage, typeCode}); }

}  // namespace pelvanto
