/*
 * Puts a sample object of a page's kind into the current document and shows that page.
 * selectPanelSample shows it in the installed panel, and panelPageShot shows it in a throwaway
 * dock that it grabs as an image. Both go through sampleFor, which first sets fixed label page
 * settings and then adds one selected object whose copy also becomes the kind's defaults.
 * panelPageShot resets the program before and after, so its sample does not remain.
 */
#include "properties/panel_screens.h"

#include <QApplication>
#include <QScrollBar>

#include "core/object_factory.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "properties/panel_rules.h"
#include "properties/property_panel.h"
#include "properties/sample_record.h"
#include "windows/make_room.h"
#include "windows/screen_check.h"

namespace pelvanto {
namespace {

template <class T>
void sample() {
    // Uses the next layer count as both layer and sequence number, appends the object to its
    // kind's list and copies it into the kind's defaults, so later edits must touch both copies.
    Program& p = program();
    T object = sampleRecord<T>();
    object.selected = true;
    object.layer = object.sequenceNumber = ++p.currentDocument.page.layerCount;
    objectList<T>(p.currentDocument).push_back(object);
    p.defaultsFor<T>() = object;
    p.currentObjectIndex = 1;
    p.objectSelected = 1;
}

// A barcode as the canvas makes one, so the page shows real defaults.
void sampleBarcode() {
    // Corners in canvas units, given to the same maker the canvas uses; the new barcode is then
    // read back from the end of the barcode list.
    int32_t x1 = 11000, y1 = 11000, x2 = 15000, y2 = 13000;
    createNewObject(BarcodeObject::kTypeCode, x1, y1, x2, y2, 0, 0, 1.0f);
    Program& p = program();
    BarcodeObject& b = p.currentDocument.barcodes.back();
    b.selected = true;
    p.barcodeDefaults = b;
    // The current index is the barcode's one-based position, its list's size after the append.
    p.currentObjectIndex = static_cast<int32_t>(p.currentDocument.barcodes.size());
    p.objectSelected = 1;
}

void sampleFor(int page) {
    LabelDocument& d = program().currentDocument;
    // The label page is set the same way for every page number; page 0, page 13 and any number
    // outside 1 to 12 get nothing more.
    d.page.labelWidth = "90.00";
    d.page.labelHeight = "55.00";
    d.page.cornerSize = 800;
    d.page.labelColour = 0xffffff;
    d.page.fillPattern = 1;
    d.page.patternColour = 12632256;
    d.page.showBackground = true;
    switch (page) {
        case 1:
            sampleBarcode();
            break;
        case 9:
            sample<ParagraphObject>();
            // sample<T> has already copied the object into the defaults, so content, font and
            // background are set on both the defaults and the document's copy.
            for (ParagraphObject* r :
                 {&program().paragraphDefaults, &program().currentDocument.paragraphs.back()}) {
                r->content = inInterfaceLanguage("每行文字在框内换行", "每行文字在框內換行",
                                                 "Each line wraps in its box");
                r->fontName = "Arial";
                r->fontSize = 9;
                r->backgroundColour = 0xff000000u;
            }
            break;
        case 10:
            sample<TextObject>();
            for (TextObject* r : {&program().textDefaults, &program().currentDocument.texts.back()}) {
                r->content = "10100000";
                r->fontName = "Arial";
                r->fontSize = 9;
                r->backgroundColour = 0xff000000u;
            }
            break;
        case 11:
            sample<PictureObject>();
            program().pictureDefaults.transparentColour = 0xffffff;
            program().currentDocument.pictures.back().transparentColour = 0xffffff;
            break;
        case 12:
            sample<DataSourceObject>();
            program().dataSourceDefaults.kind = 1;
            program().currentDocument.dataSources.back().kind = 1;
            break;
        case 2:
            sample<LineObject>();
            break;
        case 3:
            sample<CurveObject>();
            break;
        case 4:
            sample<CircleObject>();
            break;
        case 5:
            sample<RectangleObject>();
            break;
        case 6:
            sample<DiamondObject>();
            break;
        case 7:
            sample<PolygonObject>();
            break;
        case 8:
            sample<FilledRectangleObject>();
            break;
        default:
            break;
    }
}

}  // namespace

void selectPanelSample(int page) {
    sampleFor(page);
    Program& p = program();
    // The type code follows from the page number, e.g. page 10 gives 10100000.
    p.currentObjectType = typeOfPanelPage(page);
    refreshObjectList(1, p.currentDocument.page.layerCount, false);
    notifyRedraw();
    notifyPropertyPanel(p.currentObjectType);
}

QImage panelPageShot(int page) {
    resetProgram();
    sampleFor(page);
    QWidget dock;
    // The viewport is 208 wide and starts at x 2, so the 16-wide scroll bar at x 210 ends on the
    // dock's right edge at 226.
    dock.resize(226, 345);
    auto* viewport = new QWidget(&dock);
    viewport->setGeometry(2, 4, 208, 337);
    auto* scrolling = new QWidget(viewport);
    scrolling->setGeometry(0, 0, 208, 337);
    auto* scrollBar = new QScrollBar(Qt::Vertical, &dock);
    scrollBar->setGeometry(210, 4, 16, 337);
    // The panel widens its dock as it does in the main window.
    for (QWidget* grows : {viewport, scrolling}) grows->setProperty(kMayGrowProperty, true);
    installPropertyPanel(*scrolling, *viewport, *scrollBar);
    dock.show();
    showPropertyPanelForType(typeOfPanelPage(page));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QImage shot = grabScreen(dock);
    // The panel is uninstalled before the dock, and with it the widgets the panel was given, is
    // destroyed at return.
    uninstallPropertyPanel();
    resetProgram();
    return shot;
}

}  // namespace pelvanto
