// The panel as a user drives it with keys and choices: every page that binds
// an object to a data source stores the chosen field's position and name,
// a barcode bound on its page prints its records' values, the AI value box
// takes only what the symbology allows, and each Enter commits what a box
// shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "barcode/dispatch.h"
#include "bound_labels.h"
#include "core/new_document.h"
#include "core/object_factory.h"
#include "core/object_list.h"
#include "core/program.h"
#include "panel_dock.h"
#include "properties/property_panel.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

using test::Dock;

constexpr int kCode128B = 8, kSupervision = 24;

// A new label with a barcode at (10, 10) mm made as the canvas makes it, and
// shown on its page.
struct BarcodeDock : Dock {
    BarcodeDock() {
        Program& p = program();
        initNewLabelDocument(p.currentDocument);
        refreshObjectList(1, 0, false);
        installBarcodeHooks();
        int32_t x1 = 11000, y1 = 11000, x2 = 15000, y2 = 13000;
        createNewObject(ObjectType::Barcode, x1, y1, x2, y2, 0, 0, 1.0f);
        p.currentDocument.barcodes[0].selected = true;
        p.barcodeDefaults = p.currentDocument.barcodes[0];
        p.objectSelected = 1;
        p.currentObjectType = ObjectType::Barcode;
        showPropertyPanelForType(ObjectType::Barcode);
    }
    BarcodeObject& barcode() { return program().currentDocument.barcodes[0]; }
    template <class T = QWidget>
    T* find(const std::string& name) {
        return page(1).control<T>(name);
    }
};

TEST(PanelBinding, EveryPageStoresTheChosenFieldsPositionAndName) {
    struct Case {
        int page;
        int32_t type;
        const char* dataType;  // the list that makes the object data-bound
        int dataSourceType;
        const char* sources;
        const char* fields;
        std::function<std::pair<int32_t, std::string>(const Program&)> defaults;
        std::function<std::pair<int32_t, std::string>(const LabelDocument&)> stored;
    };
    const Case cases[] = {
        {1, ObjectType::Barcode, "条码属性组合框15", 2, "条码属性组合框6", "条码属性组合框7",
         [](const Program& p) {
             return std::pair{p.barcodeDefaults.dataField, p.barcodeDefaults.reservedText};
         },
         [](const LabelDocument& d) {
             return std::pair{d.barcodes[0].dataField, d.barcodes[0].reservedText};
         }},
        {9, ObjectType::Paragraph, "段落属性组合框7", 1, "段落属性组合框3", "段落属性组合框4",
         [](const Program& p) {
             return std::pair{p.paragraphDefaults.dataField, p.paragraphDefaults.reservedText};
         },
         [](const LabelDocument& d) {
             return std::pair{d.paragraphs[0].dataField, d.paragraphs[0].reservedText};
         }},
        {10, ObjectType::Text, "文字属性组合框10", 3, "文字属性组合框5", "文字属性组合框6",
         [](const Program& p) {
             return std::pair{p.textDefaults.dataField, p.textDefaults.reservedText};
         },
         [](const LabelDocument& d) {
             return std::pair{d.texts[0].dataField, d.texts[0].reservedText};
         }},
        {11, ObjectType::Picture, "图片属性组合框1", 2, "图片属性组合框3", "图片属性组合框4",
         [](const Program& p) {
             return std::pair{p.pictureDefaults.dataField, p.pictureDefaults.fieldCaption};
         },
         [](const LabelDocument& d) {
             return std::pair{d.pictures[0].dataField, d.pictures[0].fieldCaption};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Dock dock;
        QTemporaryDir dir;
        test::addBoundTextSource(dir.path().toStdString());
        switch (c.type) {
            case ObjectType::Barcode:
                test::selectNew<BarcodeObject>(10, 10, 50, 30);
                break;
            case ObjectType::Paragraph:
                test::selectNew<ParagraphObject>(10, 10, 50, 30);
                break;
            case ObjectType::Text:
                test::selectNew<TextObject>(10, 10, 50, 30);
                break;
            default:
                test::selectNew<PictureObject>(10, 10, 50, 30);
                break;
        }
        showPropertyPanelForType(c.type);
        PanelPage& page = dock.page(c.page);
        dock.choose(page.control<ComboBox>(c.dataType), c.dataSourceType);
        dock.choose(page.control<ComboBox>(c.sources), 1);
        auto* fields = page.control<ComboBox>(c.fields);
        ASSERT_EQ(fields->count(), 2);
        dock.choose(fields, 1);
        EXPECT_EQ(c.defaults(program()), (std::pair<int32_t, std::string>{1, "字段3"}));
        EXPECT_EQ(c.stored(program().currentDocument), (std::pair<int32_t, std::string>{1, "字段3"}));
    }
}

TEST(PanelBinding, ABarcodeBoundOnItsPagePrintsTheChosenFieldOfEveryRecord) {
    BarcodeDock dock;
    QTemporaryDir dir;
    test::addBoundTextSource(dir.path().toStdString());
    dock.choose(dock.find<ComboBox>("条码属性组合框1"), kCode128B);
    dock.choose(dock.find<ComboBox>("条码属性组合框15"), 2);
    dock.choose(dock.find<ComboBox>("条码属性组合框6"), 1);
    dock.choose(dock.find<ComboBox>("条码属性组合框7"), 1);
    EXPECT_EQ(dock.barcode().reservedText, "字段3");
    EXPECT_EQ(test::printedCode128s(dir.path()), test::kThirdFields);
}

TEST(PanelEntry, TheAiValueBoxTakesOnlyTheDigitsOfTheSupervisionCode) {
    BarcodeDock dock;
    dock.choose(dock.find<ComboBox>("条码属性组合框1"), kSupervision);
    const std::string rest = dock.barcode().barcodeData.substr(2);
    auto* ai = dock.find<EditBox>("条码属性AI编辑框1");
    ASSERT_TRUE(ai->isEnabled());
    ai->setFocus();
    ai->clear();
    // Shifted letters pass the key filter; the box refuses them all the same.
    QTest::keyClick(ai, Qt::Key_X, Qt::ShiftModifier);
    QTest::keyClick(ai, Qt::Key_Y, Qt::ShiftModifier);
    QTest::keyClicks(ai, "xy");
    QApplication::clipboard()->setText("XY");
    QTest::keyClick(ai, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ai->text(), "");
    QTest::keyClicks(ai, "219");
    EXPECT_EQ(ai->text(), "21") << "the AI is two digits";
    QTest::keyClick(ai, Qt::Key_Return);
    EXPECT_EQ(dock.barcode().barcodeData, "21" + rest);
}

TEST(PanelEntry, EachEnterCommitsWhatTheBoxShows) {
    BarcodeDock dock;
    // The name does not change the drawing: the box keeps the focus, and
    // a second value typed there is taken on the next Enter.
    auto* name = dock.find<EditBox>("条码属性编辑框4");
    const int steps = dock.undoSteps();
    name->setFocus();
    for (const char* typed : {"first", "second"}) {
        name->selectAll();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(dock.barcode().name, typed);
        EXPECT_TRUE(name->hasFocus());
    }
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dock.undoSteps(), steps + 2) << "an Enter without a change stores nothing";

    // A value that redraws the label hands the focus to the design canvas.
    auto* prompt = dock.find<EditBox>("条码属性编辑框3");
    prompt->setFocus();
    prompt->selectAll();
    QTest::keyClicks(prompt, "692034571863");
    QTest::keyClick(prompt, Qt::Key_Return);
    EXPECT_EQ(dock.barcode().barcodeData, "692034571863");
    EXPECT_TRUE(dock.canvas->hasFocus());
    EXPECT_EQ(dock.undoSteps(), steps + 3);
}

}  // namespace
}  // namespace pelvanto
