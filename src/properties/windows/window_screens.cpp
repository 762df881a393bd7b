/*
 * Builds the list of named screenshot jobs for the property windows, each a name and a function
 * that returns an image when run. A table of window samples gives each window its page count and a
 * factory that first seeds the program with a sample object of its kind. shotOf resets the
 * program, opens the window, turns to the wanted tab, pumps events, grabs the screen and resets
 * again, so the shots share no state. Extra jobs cover the data page for each further content or
 * data type, and the barcode input aid dialog.
 */
#include "properties/windows/window_screens.h"

#include <QApplication>
#include <QTabWidget>
#include <memory>

#include "barcode/catalogue.h"
#include "core/object_factory.h"
#include "core/object_types.h"
#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "properties/sample_record.h"
#include "properties/windows/barcode_window.h"
#include "properties/windows/box_windows.h"
#include "properties/windows/curve_window.h"
#include "properties/windows/filled_rectangle_window.h"
#include "properties/windows/input_aid_window.h"
#include "properties/windows/line_window.h"
#include "properties/windows/paragraph_window.h"
#include "properties/windows/picture_window.h"
#include "properties/windows/text_window.h"
#include "windows/screen_check.h"

namespace pelvanto {

namespace {

// Adds a sample object of kind T to the current document and makes it T's defaults, so the window
// opened next shows its values; kinds with a content field also get a fixed font, size, sample
// text and no background.
template <class T>
void sample() {
    Program& p = program();
    T object = sampleRecord<T>();
    if constexpr (requires { object.content; }) {
        object.fontName = "Arial", object.fontSize = 9;
        object.content = inInterfaceLanguage("示例文字", "示例文字", "Sample text");
        object.backgroundColour = kNoColour;  // as a new paragraph or text has it
    }
    objectList<T>(p.currentDocument).push_back(object);
    p.defaultsFor<T>() = object;
    p.currentObjectIndex = 1;
}

// One window to photograph: the name used in shot names, how many tab pages to step through, and a
// factory that seeds the program state and then opens the window.
struct WindowSample {
    const char* name;
    int pages;
    std::function<std::unique_ptr<PropertyWindow>()> make;
};

template <class T>
WindowSample windowOf(const char* name, int pages, std::unique_ptr<PropertyWindow> (*make)()) {
    // Only the factory pointer is captured, so the sample object is made when a shot runs, after
    // shotOf has already reset the program.
    return {name, pages, [make] {
                sample<T>();
                return make();
            }};
}

// A new barcode as the designer makes it, with the data type of the data
// page's tab to show.
WindowSample barcodeSample(const char* name, int dataType) {
    // The barcode is made through createNewObject with a fixed box instead of a sample record, and
    // its data type is set in the barcode defaults before the window is opened.
    return {name, 3, [dataType] {
                int32_t x1 = 1000, y1 = 500, x2 = 5000, y2 = 2000;
                createNewObject(ObjectType::Barcode, x1, y1, x2, y2, 0, 0, 1.0f);
                program().barcodeDefaults.dataType = dataType;
                return makeBarcodePropertiesWindow();
            }};
}

// Built on the first call and kept for the program's life, so the references to its entries
// captured in propertyWindowShots stay valid.
const std::vector<WindowSample>& windowSamples() {
    static const std::vector<WindowSample> samples = {
        barcodeSample("BarcodePropertiesWindow", 0),
        windowOf<LineObject>("LinePropertiesWindow", 2, makeLinePropertiesWindow),
        windowOf<CurveObject>("CurvePropertiesWindow", 2, makeCurvePropertiesWindow),
        windowOf<CircleObject>("CirclePropertiesWindow", 2, makeCirclePropertiesWindow),
        windowOf<RectangleObject>("RectanglePropertiesWindow", 2, makeRectanglePropertiesWindow),
        windowOf<DiamondObject>("DiamondPropertiesWindow", 2, makeDiamondPropertiesWindow),
        windowOf<PolygonObject>("PolygonPropertiesWindow", 2, makePolygonPropertiesWindow),
        windowOf<FilledRectangleObject>("FilledRectanglePropertiesWindow", 2,
                                        makeFilledRectanglePropertiesWindow),
        windowOf<PictureObject>("PicturePropertiesWindow", 2, makePicturePropertiesWindow),
        windowOf<ParagraphObject>("ParagraphPropertiesWindow", 3, makeParagraphPropertiesWindow),
        windowOf<TextObject>("TextPropertiesWindow", 3, makeTextPropertiesWindow),
    };
    return samples;
}

// The window is destroyed when the inner block ends, before the second reset, so no window
// outlives the state it was built from.
QImage shotOf(const WindowSample& s, int page) {
    resetProgram();
    QImage image;
    {
        // The window opens at its own page; the user then turns to the page.
        std::unique_ptr<PropertyWindow> w = s.make();
        w->show();
        QApplication::processEvents();
        // Page counts from 0; a window without the named tab control stays on the page it opened
        // at.
        if (auto* tabs = w->control<QTabWidget>(w->controlName("选择夹1"))) tabs->setCurrentIndex(page);
        // Several rounds of events are processed before the grab, so the page just turned to is
        // painted.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        image = grabScreen(*w);
    }
    resetProgram();
    return image;
}

// An EAN-13 with its twelve digits, so the hint and check character show.
QImage inputAidShot() {
    resetProgram();
    // The symbology and text are set before the dialog is made, so it opens with them.
    program().helperSymbologyArg = static_cast<int32_t>(Symbology::Ean13);
    program().pickerTextArg = "400638133393";
    QImage image;
    {
        std::unique_ptr<QDialog> w = makeBarcodeInputAidWindow();
        w->show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        image = grabScreen(*w);
    }
    resetProgram();
    return image;
}

// The data page of a text or paragraph window for each further content type.
template <class T>
void addContentTypeShots(std::vector<PropertyWindowShot>& shots, const char* name, int types,
                         std::unique_ptr<PropertyWindow> (*make)()) {
    // Type 0 is what the plain page shots already show, so types run from 1 up to types − 1: 1 to
    // 3 for the paragraph window, 1 to 6 for the text window.
    for (int type = 1; type < types; ++type)
        shots.push_back({std::string(name) + "-page3-type" + std::to_string(type), [name, type, make] {
                             const WindowSample s{name, 3, [name, type, make] {
                                                      sample<T>();
                                                      // Set after sample<T>, which has just replaced T's
                                                      // defaults with the sample record.
                                                      program().defaultsFor<T>().contentType = type;
                                                      return make();
                                                  }};
                             // Page index 2 is the third page, the data page.
                             return shotOf(s, 2);
                         }});
}

}  // namespace

std::vector<PropertyWindowShot> propertyWindowShots() {
    std::vector<PropertyWindowShot> shots;
    // Names count pages from 1, as in "LinePropertiesWindow-page2", while shotOf takes the index
    // from 0.
    for (const WindowSample& s : windowSamples())
        for (int page = 0; page < s.pages; ++page)
            shots.push_back({std::string(s.name) + "-page" + std::to_string(page + 1),
                             [&s, page] { return shotOf(s, page); }});
    // Barcode data types 1 to 4; type 0 is already covered by the plain barcode entry in the
    // table.
    for (int type = 1; type <= 4; ++type)
        shots.push_back({"BarcodePropertiesWindow-page3-type" + std::to_string(type),
                         [type] { return shotOf(barcodeSample("BarcodePropertiesWindow", type), 2); }});
    addContentTypeShots<ParagraphObject>(shots, "ParagraphPropertiesWindow", 4,
                                         makeParagraphPropertiesWindow);
    addContentTypeShots<TextObject>(shots, "TextPropertiesWindow", 7, makeTextPropertiesWindow);
    shots.push_back({"BarcodeInputHelperWindow", [] { return inputAidShot(); }});
    return shots;
}

}  // namespace pelvanto
