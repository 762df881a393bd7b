// The barcode property window opened as the designer opens it: every page
// shows the barcode, edits reach the defaults record and the current
// barcode, one visit is one undo step, a locked barcode takes nothing but
// its lock, the input aid applies only what was confirmed, and a barcode
// changed there prints to PDF and decodes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdlib>

#include "../bound_labels.h"
#include "barcode/dispatch.h"
#include "barcode/input_rules.h"
#include "core/new_document.h"
#include "core/object_factory.h"
#include "core/object_list.h"
#include "core/object_types.h"
#include "core/program.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "print/print_run.h"
#include "properties/colour_picker_access.h"
#include "properties/panel_host.h"
#include "properties/windows/input_aid_window.h"
#include "properties/windows/open_property_window.h"
#include "properties/windows/property_window.h"
#include "property_window_fixture.h"
#include "support/pdf_barcodes.h"
#include "window_input.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

using B = BarcodeObject;

// Builds the name of the n-th edit box or combo box of the property window by appending n to a
// fixed prefix; every control lookup below goes through these two.
std::string edit(int n) { return "条码属性编辑框" + std::to_string(n); }
std::string list(int n) { return "条码属性组合框" + std::to_string(n); }

// Symbology numbers as the combo list(1) indexes them; choose() takes them as indexes and the
// stored symbology field is compared with the same numbers.
constexpr int kCode39 = 3, kCode128B = 8, kEan13 = 12, kSupervision = 24;

// Each test starts from a fresh label document holding one barcode created as the canvas creates
// it, so current() is that barcode and defaults() the program-wide record the window also writes.
class BarcodeWindow : public test::PropertyWindowTest {
  protected:
    PromptsGuard guard{prompts};

    // The document is initialised and the object list refreshed before the barcode is created, and
    // the aid hook is set so the aid button runs the real input aid, whose modal window
    // otherWindow then drives.
    void SetUp() override {
        PropertyWindowTest::SetUp();
        initNewLabelDocument(program().currentDocument);
        refreshObjectList(1, 0, false);
        panelHost().openBarcodeInputHelper = runBarcodeInputAid;
        installBarcodeHooks();
        // A new barcode at (10, 10) mm, as the canvas makes it: an EAN-13.
        int32_t x1 = 11000, y1 = 11000, x2 = 15000, y2 = 13000;
        createNewObject(ObjectType::Barcode, x1, y1, x2, y2, 0, 0, 1.0f);
    }
    void TearDown() override {
        PropertyWindowTest::TearDown();
        // Cleared after the base teardown so a later test does not reach this fixture's aid
        // through the host.
        panelHost().openBarcodeInputHelper = {};
    }

    B& defaults() { return program().barcodeDefaults; }
    // barcodes[0] is the one barcode SetUp created; most tests check it and defaults() side by
    // side because the window writes to both.
    B& current() { return program().currentDocument.barcodes[0]; }
    // Sets a field in both records, as a barcode that was selected.
    template <class F>
    void given(F&& f) {
        f(defaults());
        f(current());
    }

    // The barcode window through the designer's entry; other modal windows
    // go to `otherWindow`.
    void openWith(std::function<void(PropertyWindow&)> steps) {
        PropertyWindowTest::openWith(ObjectType::Barcode, std::move(steps));
    }
};

using test::choose;
using test::visit;

QString shown(PropertyWindow& w, const std::string& name) {
    auto* box = w.control<QLineEdit>(name);
    return box ? box->text() : QString("<none>");
}
int indexOf(PropertyWindow& w, const std::string& name) { return w.control<QComboBox>(name)->currentIndex(); }

TEST_F(BarcodeWindow, EveryPageShowsTheBarcode) {
    given([](B& b) {
        b.symbology = kSupervision;
        b.barcodeData = "2100000144000000918388";
        b.narrowWidth = "9.6";
        b.magnification = "0.95";  // not in the list: its last item
        b.textAbove = true;
        b.rotation = 45;  // no quarter: "0.0"
        b.fontName = "Arial", b.fontSize = 12;
        b.description = "Box";
        b.formula = "F1";
        b.dataType = 1;
        b.showGrouped = true, b.groupRule = "5,5,5,5";
        b.formatRule = "AB★1☆★0□0♀-♂3";
    });
    // A copy taken before opening: the visit only displays, so the barcode must still equal it
    // afterwards even though a snapshot is taken.
    const B before = current();
    const size_t steps = snapshots();
    openWith([&](PropertyWindow& w) {
        EXPECT_EQ(w.windowTitle(), "条形码属性");
        auto* tabs = w.control<QTabWidget>("条码属性选择夹1");
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(2), "数据源");
        EXPECT_EQ(w.control<QLabel>("条码属性标签2")->text(), "名称:");
        EXPECT_EQ(w.control<QLabel>("条码属性标签35")->text(), "毫米");
        EXPECT_EQ(w.control<QCheckBox>("条码属性选择框7")->text(), "锁定");
        // Expected box texts; the data box and the format example show the data without its first
        // two digits, which the AI box shows as "21", and the format rule splits across edit(17)
        // to edit(20) as "AB", "", "-" and "3".
        const std::pair<std::string, QString> boxes[] = {
            {edit(4), QString::fromStdString(before.name)},
            {edit(11), "Box"},
            {edit(12), "10.00"},
            {edit(13), "10.00"},
            {edit(1), QString::fromStdString(formatFixed(before.width, 2))},
            {edit(2), "20.00"},
            {"条码属性AI编辑框1", "21"},
            {edit(3), "00000144000000918388"},
            {edit(15), "00000144000000918388"},  // the data format example
            {edit(5), "10"},
            {edit(14), "Arial,12"},
            {edit(10), "5,5,5,5"},
            {edit(16), "F1"},
            {edit(17), "AB"},
            {edit(18), ""},
            {edit(19), "-"},
            {edit(20), "3"},
        };
        for (const auto& [name, text] : boxes) EXPECT_EQ(shown(w, name), text) << name;
        // Combo indexes the stored fields lead to, such as the symbology number in list(1) and
        // data type 1 in list(15).
        const std::pair<std::string, int> lists[] = {
            {list(1), kSupervision}, {list(18), 1}, {list(14), 0}, {list(15), 1},
            {list(17), 0},           {list(21), 1}, {list(22), 0}, {list(13), 3},
        };
        for (const auto& [name, index] : lists) EXPECT_EQ(indexOf(w, name), index) << name;
        // A magnification of "0.95", not in the list, selects the last item.
        auto* scaling = w.control<QComboBox>(list(2));
        EXPECT_EQ(scaling->currentIndex(), scaling->count() - 1);
        EXPECT_TRUE(w.control("条码属性AI编辑框1")->isEnabled());
        // Data type 1 turns the inner pages to page 1.
        EXPECT_EQ(w.control<QTabWidget>("条码属性选择夹2")->currentIndex(), 1);
        // The serial type shows its group and hides the source lists.
        EXPECT_FALSE(w.control(list(16))->isHidden());
        EXPECT_TRUE(w.control(list(6))->isHidden());
        EXPECT_TRUE(w.control(edit(9))->isEnabled());
        EXPECT_EQ(w.control<QLabel>("条码属性标签22")->text().toStdString(),
                  describeSymbologyCharset(kSupervision));
    });
    EXPECT_EQ(snapshots(), steps + 1);  // a visit without a change is one step too
    EXPECT_EQ(current(), before);
    // The defaults record keeps its narrow width text as given; showing it changes nothing.
    EXPECT_EQ(defaults().narrowWidth, "9.6");
}

TEST_F(BarcodeWindow, FieldsReachBothRecordsAndOneVisitIsOneUndoStep) {
    struct Case {
        int dataType;  // the step and length boxes are usable for their type only
        std::string box;
        const char* typed;
        const char* shows;
        std::function<std::string(const B&)> field;
        const char* stored;
    };
    // Fonts compare as name/size: "Courier,10.9" stores size 10, "Mono,big" stores size 0, and
    // "Mono" without a comma stores nothing while the box shows the last font again.
    const auto font = [](const B& b) { return b.fontName + "/" + std::to_string(b.fontSize); };
    // Typing "AB" into edit(17) puts it at the front of the stored rule; "2000" in edit(20) comes
    // back as "1000", and that is what ends the rule.
    const auto rule = [](const B& b) { return b.formatRule; };
    // Rows run in order in one visit, so each builds on the state the last left; the step 12 comes
    // back and is stored as 10, and a length of 7.9 is stored as 7.
    const Case cases[] = {
        {0, edit(4), "Box A", "Box A", [](const B& b) { return b.name; }, "Box A"},
        {0, edit(4), "", "", [](const B& b) { return b.name; }, ""},
        {0, edit(11), "About", "About", [](const B& b) { return b.description; }, "About"},
        {0, edit(14), "Courier,10.9", "Courier,10.9", font, "Courier/10"},
        {0, edit(14), "Mono", "Courier,10.9", font, "Courier/10"},  // no comma: nothing
        {0, edit(14), "Mono,big", "Mono,big", font, "Mono/0"},
        {1, edit(6), "12", "10", [](const B& b) { return std::to_string(b.increment); }, "10"},
        {3, edit(7), "7.9", "7.9", [](const B& b) { return std::to_string(b.maxLength); }, "7"},
        {3, edit(8), "Scan:", "Scan:", [](const B& b) { return b.promptText; }, "Scan:"},
        {0, edit(17), "AB", "AB", rule, "AB★1☆★1□0♀♂0"},
        {0, edit(20), "2000", "1000", rule, "AB★1☆★1□0♀♂1000"},
    };
    const size_t steps = snapshots();
    openWith([&](PropertyWindow& w) {
        for (const Case& c : cases) {
            // Switches list(15) first, since the step box is usable only at data type 1 and the
            // length and prompt boxes only at type 3.
            if (indexOf(w, list(15)) != c.dataType) choose(w, list(15), c.dataType);
            visit(w, c.box, c.typed);
            EXPECT_EQ(shown(w, c.box), c.shows) << c.box << " " << c.typed;
            EXPECT_EQ(c.field(defaults()), c.stored) << c.box << " " << c.typed;
            EXPECT_EQ(c.field(current()), c.stored) << c.box << " " << c.typed;
        }
        // These choices, the colour and the hidden tick are checked only after closing; the final
        // rule shows its "□0" turned into "□1" by one of them.
        choose(w, list(9), 1);
        choose(w, list(18), 1);
        choose(w, list(13), 2);
        choose(w, list(23), 1);
        choosePickerColour(w.control("条码属性颜色选择器1"), 0x0000ff);
        w.control<QCheckBox>("条码属性选择框6")->click();
        // The scripted answer 14.6 is shown and stored as 14, and the separate size text is left
        // empty.
        prompts.answerFont(FontChoice{"Verdana", 14.6f});
        w.control<QPushButton>("条码属性按钮2")->click();
        EXPECT_EQ(shown(w, edit(14)), "Verdana,14");
        // This button empties the formula box, and the formula is empty in both records after
        // closing.
        w.control<QPushButton>("条码属性图形按钮4")->click();
        EXPECT_EQ(shown(w, edit(16)), "");
        EXPECT_EQ(snapshots(), steps);  // nothing while the window is open
    });
    // Every edit of the visit lands in one undo snapshot, and that snapshot equals the barcode as
    // the window left it.
    EXPECT_EQ(snapshots(), steps + 1);
    for (const B* b : {&defaults(), &current()}) {
        EXPECT_FALSE(b->showText);
        EXPECT_TRUE(b->textAbove);
        EXPECT_EQ(b->textAlignment, 2);
        EXPECT_EQ(b->foregroundColour, 0x0000ffu);
        EXPECT_TRUE(b->hidden);
        EXPECT_EQ(b->formatRule, "AB★1☆★1□1♀♂1000");
        EXPECT_EQ(b->fontName, "Verdana");
        EXPECT_EQ(b->fontSize, 14);
        EXPECT_TRUE(b->fontSizeText.empty());
        EXPECT_TRUE(b->formula.empty());
    }
    EXPECT_EQ(program().undoHistory.back().barcodes[0], current());
}

TEST_F(BarcodeWindow, BoxEdgesSizesAndQuarterTurns) {
    struct Case {
        float x1, x2;
        int32_t rotation;
        std::string box;
        const char* typed;
        float wantX1, wantX2, wantWidth;
    };
    // A width of 20 from (10, 40) moves whichever edge was higher to 30; -5 is kept, putting that
    // edge at 5; a left edge of 15.567 is stored as 15.57 and the box moves by 5.57, keeping width
    // 30; at 90° an x of 0 moves (40, 10) to (30, 0).
    const Case cases[] = {
        {10, 40, 0, edit(1), "20", 10, 30, 20}, {40, 10, 0, edit(1), "20", 30, 10, 20},
        {10, 40, 0, edit(1), "-5", 10, 5, -5},  {10, 40, 0, edit(12), "15.567", 15.57f, 45.57f, 30},
        {40, 10, 90, edit(12), "0", 30, 0, 30},
    };
    // Each case resets both records and opens a visit of its own.
    for (const Case& c : cases) {
        given([&](B& b) {
            b.x1 = c.x1, b.x2 = c.x2, b.width = 30;
            b.rotation = c.rotation;
            b.narrowWidth = "1";
        });
        openWith([&](PropertyWindow& w) { visit(w, c.box, c.typed); });
        for (const B* b : {&defaults(), &current()}) {
            EXPECT_FLOAT_EQ(b->x1, c.wantX1) << c.box << " " << c.typed;
            EXPECT_FLOAT_EQ(b->x2, c.wantX2) << c.box << " " << c.typed;
            EXPECT_FLOAT_EQ(b->width, c.wantWidth) << c.box << " " << c.typed;
        }
        // The module width follows a width typed along the bars only.
        EXPECT_EQ(current().narrowWidth != "1", c.box == edit(1)) << c.box << " " << c.typed;
    }
    // A 40 × 20 box centred at (50, 30): a quarter turn, a half turn of that.
    given([](B& b) {
        // 40 by 20 about (50, 30): index 1 of list(14) swaps the boxes to 20 by 40, and index 3
        // stores rotation 270 with x from 40 to 60 and y from 10 to 50, the same centre.
        b.x1 = 30, b.y1 = 20, b.x2 = 70, b.y2 = 40, b.width = 40, b.height = 20;
        b.rotation = 0;
    });
    openWith([&](PropertyWindow& w) {
        choose(w, list(14), 1);
        EXPECT_EQ(shown(w, edit(1)), "20.00");
        EXPECT_EQ(shown(w, edit(2)), "40.00");
        choose(w, list(14), 3);
    });
    for (const B* b : {&defaults(), &current()}) {
        EXPECT_EQ(b->rotation, 270);
        EXPECT_FLOAT_EQ(b->x1, 40);
        EXPECT_FLOAT_EQ(b->y1, 10);
        EXPECT_FLOAT_EQ(b->x2, 60);
        EXPECT_FLOAT_EQ(b->y2, 50);
        EXPECT_FLOAT_EQ(b->width, 20);
    }
}

TEST_F(BarcodeWindow, SymbologyBringsItsSampleGroupingAndLength) {
    openWith([&](PropertyWindow& w) {
        // Choosing the code loads its sample data into both records; the AI box takes the first
        // two digits and the data box the rest.
        choose(w, list(1), kSupervision);
        EXPECT_EQ(shown(w, "条码属性AI编辑框1"), "21");
        EXPECT_EQ(shown(w, edit(3)), "00000144000000918388");
        EXPECT_EQ(defaults().barcodeData, "2100000144000000918388");
        EXPECT_TRUE(current().showGrouped);
        EXPECT_EQ(current().groupRule, "5,5,5,5");
        // Both boxes take digits only for this code.
        for (const char* name : {"条码属性AI编辑框1", "条码属性编辑框3"}) {
            auto* box = w.control<EditBox>(name);
            const QString before = box->text();
            QTest::keyClick(box, Qt::Key_A);
            EXPECT_EQ(box->text(), before) << name;
        }
        // The AI value joins the data; data that breaks the rule comes back
        // without it.
        visit(w, "条码属性AI编辑框1", "35");
        EXPECT_EQ(current().barcodeData, "3500000144000000918388");
        // Three digits break this code's rule: one message, the box shows the old data again and
        // the stored data keeps its AI 35.
        visit(w, edit(3), "123");
        EXPECT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(shown(w, edit(3)), "00000144000000918388");
        EXPECT_EQ(defaults().barcodeData, "3500000144000000918388");
        // Code 128 B has no AI, so that box empties and disables, its sample replaces the data and
        // grouping turns off.
        choose(w, list(1), kCode128B);
        EXPECT_EQ(shown(w, "条码属性AI编辑框1"), "");
        EXPECT_FALSE(w.control("条码属性AI编辑框1")->isEnabled());
        EXPECT_FALSE(w.control(edit(9))->isEnabled());
        EXPECT_EQ(current().barcodeData, "CODE 128 B");
        EXPECT_EQ(shown(w, edit(15)), "CODE 128 B");
        EXPECT_FALSE(current().showGrouped);
        EXPECT_EQ(w.control<QLabel>("条码属性标签22")->text().toStdString(),
                  describeSymbologyCharset(kCode128B));
        // The length is the data's at the narrow width.
        float length = 0, other = 0;
        // The expected width comes from the same length routine fed from the defaults, with the
        // narrow width text scaled by 2.54; length takes the result and other is not checked.
        computeBarcodeLength(kCode128B, "CODE 128 B", defaults().checkDigit, 0, defaults().wideNarrowRatio,
                             static_cast<float>(textToNumber(defaults().narrowWidth)) * 2.54f, length, other);
        EXPECT_FLOAT_EQ(current().width, length);
        EXPECT_EQ(shown(w, edit(1)).toStdString(), formatFixed(length, 2));
    });
}

TEST_F(BarcodeWindow, ScalingRatioAndNarrowWidthRescaleTheLength) {
    openWith([&](PropertyWindow& w) {
        choose(w, list(2), 3);  // "1.00" for an EAN-13
        // Magnification "1.00" sets an EAN-13 to 37.29 by 25.93.
        EXPECT_FLOAT_EQ(current().width, 37.29f);
        EXPECT_FLOAT_EQ(current().height, 25.93f);
        EXPECT_EQ(current().magnification, "1.00");
        choose(w, list(1), kCode39);
        const float width = defaults().width;
        // The ratio going from 2.0 to 3.0 makes the Code 39 length 1.5 times longer.
        choose(w, list(8), 10);  // "3.0" from "2.0"
        EXPECT_FLOAT_EQ(current().width, width * 1.5f);
        EXPECT_EQ(current().wideNarrowRatio, "3.0");
        const double old = textToNumber(defaults().narrowWidth);
        const float before = defaults().width;
        // 3 comes back as 5, and the length scales by the new narrow width over the old one.
        visit(w, edit(5), "3");
        EXPECT_EQ(shown(w, edit(5)), "5");
        EXPECT_NEAR(current().width, before * 5 / old, 1e-3);
        EXPECT_EQ(current().narrowWidth, "5");
        w.control<EditBox>(edit(5))->spin(-1);  // wraps from 5 to 100
        EXPECT_EQ(shown(w, edit(5)), "100");
        EXPECT_EQ(defaults().narrowWidth, "100");
    });
}

// A label file may hold a ratio or narrow width of 0 or no number: a
// rescale from it keeps the length instead of dividing by it.
TEST_F(BarcodeWindow, ARescaleFromAZeroOrNonNumberKeepsTheLength) {
    const struct {
        const char* narrow;
        const char* ratio;
        bool viaRatio;
    } cases[] = {{"0", "2.0", false}, {"abc", "2.0", false}, {"12", "0", true}, {"12", "x", true}};
    for (const auto& c : cases) {
        given([&](B& b) {
            b.symbology = kCode39, b.barcodeData = "CODE 39";
            b.narrowWidth = c.narrow, b.wideNarrowRatio = c.ratio;
        });
        const float width = current().width;
        openWith([&](PropertyWindow& w) {
            if (c.viaRatio)
                choose(w, list(8), 5);
            else
                visit(w, edit(5), "20");
        });
        // The width stays as it was and finite, so no division by zero or a non-number reached it.
        EXPECT_FLOAT_EQ(current().width, width) << c.narrow << " " << c.ratio;
        EXPECT_TRUE(std::isfinite(defaults().width));
    }
}

TEST_F(BarcodeWindow, DataIsValidatedAndTheInputAidAppliesOnlyWhatIsConfirmed) {
    const B before = current();
    // The first two aid openings change code and data, then press these buttons in turn; later
    // openings confirm Code 39 with "AB12".
    std::vector<const char*> answers = {"按钮2", "关闭"};
    otherWindow = [&](QWidget& aid) {
        if (!answers.empty()) {
            // Cancel or close after changing everything in the aid.
            auto* l = findControl<ComboBox>(aid, "组合框1");
            l->setCurrentIndex(kCode39);
            emit l->activated(kCode39);
            findControl<EditBox>(aid, "编辑框1")->typeText("LOST");
            findControl<QPushButton>(aid, answers.front())->click();
            answers.erase(answers.begin());
            return;
        }
        auto* l = findControl<ComboBox>(aid, "组合框1");
        l->setCurrentIndex(kCode39);
        emit l->activated(kCode39);
        findControl<EditBox>(aid, "编辑框1")->typeText("AB12");
        findControl<QPushButton>(aid, "按钮1")->click();
    };
    openWith([&](PropertyWindow& w) {
        visit(w, edit(3), "123");  // EAN-13 wants twelve digits
        EXPECT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(shown(w, edit(3)).toStdString(), before.barcodeData);
        auto* aid = w.control<QPushButton>("条码属性按钮1");
        // Two clicks use up the cancel answer and then the close answer.
        aid->click();
        aid->click();
        EXPECT_EQ(current(), before) << "Cancel and close change nothing";
        EXPECT_EQ(shown(w, edit(3)).toStdString(), before.barcodeData);
        // The third opening confirms; the code and data reach the window and both records, and the
        // length follows the new code.
        aid->click();
        EXPECT_EQ(indexOf(w, list(1)), kCode39);
        EXPECT_EQ(shown(w, edit(3)), "AB12");
    });
    for (const B* b : {&defaults(), &current()}) {
        EXPECT_EQ(b->symbology, kCode39);
        EXPECT_EQ(b->barcodeData, "AB12");
        EXPECT_NE(b->width, before.width);
    }
}

TEST_F(BarcodeWindow, DataTypeAndSourceFollowTheChoice) {
    DataSourceObject source;
    source.name = "orders";
    source.fieldNames = "id,code";
    // One source with two fields, so the field list list(7) has two entries once that source is
    // chosen.
    program().currentDocument.dataSources.push_back(source);
    openWith([&](PropertyWindow& w) {
        auto* pages = w.control<QTabWidget>("条码属性选择夹2");
        // Type 1 shows page 1 with its group and disables the data box.
        choose(w, list(15), 1);
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_FALSE(w.control(list(16))->isHidden());
        EXPECT_FALSE(w.control(edit(3))->isEnabled());
        // Type 2 shows page 2; the field list stays disabled until a source is picked.
        choose(w, list(15), 2);
        EXPECT_EQ(pages->currentIndex(), 2);
        EXPECT_FALSE(w.control(list(7))->isEnabled()) << "no source chosen yet";
        choose(w, list(6), 1);
        EXPECT_TRUE(w.control(list(7))->isEnabled());
        EXPECT_EQ(w.control<QComboBox>(list(7))->count(), 2);
        choose(w, list(7), 1);
        // Type 4 keeps the source list visible on page 2 but disabled, while the chosen source and
        // field stay stored.
        choose(w, list(15), 4);
        EXPECT_TRUE(w.control(list(6))->isVisibleTo(pages->widget(2)));
        EXPECT_FALSE(w.control(list(6))->isEnabled());
    });
    for (const B* b : {&defaults(), &current()}) {
        EXPECT_EQ(b->dataType, 4);
        EXPECT_EQ(b->dataSourceNumber, 1);
        EXPECT_EQ(b->dataField, 1);
    }
}

TEST_F(BarcodeWindow, TheFormulaWindowOpensForTheBarcodeAndTheBoxShowsWhatIsStored) {
    given([](B& b) { b.formula = "F1"; });
    int32_t target = 0;
    // Records the target type while the formula window is open, then rejects it.
    otherWindow = [&](QWidget& formula) {
        target = program().formulaTargetType;
        if (auto* dialog = dynamic_cast<QDialog*>(&formula)) dialog->reject();
    };
    openWith([&](PropertyWindow& w) {
        w.control<QPushButton>("条码属性图形按钮3")->click();
        EXPECT_EQ(shown(w, edit(16)), "F1");
    });
    // The target was the barcode type while the window was open and is 0 again after; rejecting
    // keeps the stored formula.
    EXPECT_EQ(target, ObjectType::Barcode);
    EXPECT_EQ(program().formulaTargetType, 0);
    EXPECT_EQ(current().formula, "F1");
}

TEST_F(BarcodeWindow, ALockedBarcodeChangesOnlyItsLock) {
    given([](B& b) { b.locked = true; });
    const B before = current();
    prompts.answerFont(FontChoice{"Verdana", 14});
    // Data confirmed in the input aid is not taken either.
    otherWindow = [](QWidget& aid) {
        findControl<EditBox>(aid, "编辑框1")->typeText("1");
        findControl<QPushButton>(aid, "按钮1")->click();
    };
    openWith([&](PropertyWindow& w) {
        EXPECT_TRUE(w.control<QCheckBox>("条码属性选择框7")->isChecked());
        visit(w, edit(4), "Other");
        EXPECT_EQ(shown(w, edit(4)), "Other");  // shown, not stored
        // Each of these changes a field of an unlocked barcode in the other tests; here none
        // reaches either record.
        visit(w, edit(12), "3");
        choose(w, list(1), kCode39);
        choose(w, list(9), 1);
        choose(w, list(14), 1);
        choose(w, list(15), 2);
        choosePickerColour(w.control("条码属性颜色选择器2"), 0x00ff00);
        w.control<QCheckBox>("条码属性选择框6")->click();
        w.control<QPushButton>("条码属性按钮2")->click();
        w.control<QPushButton>("条码属性图形按钮4")->click();
        w.control<QPushButton>("条码属性按钮1")->click();
        EXPECT_EQ(current(), before);
        EXPECT_EQ(defaults(), before);
        // The lock tick itself is taken, and edits after unlocking are stored again.
        w.control<QCheckBox>("条码属性选择框7")->click();  // unlock
        visit(w, edit(4), "Free");
    });
    for (const B* b : {&defaults(), &current()}) {
        EXPECT_FALSE(b->locked);
        EXPECT_EQ(b->name, "Free");
        EXPECT_EQ(b->symbology, before.symbology);
    }
}

TEST_F(BarcodeWindow, WithoutACurrentBarcodeOnlyTheDefaultsChange) {
    // An index of 0 leaves no barcode current, so the window writes the defaults alone.
    program().currentObjectIndex = 0;
    const B before = current();
    openWith([&](PropertyWindow& w) {
        visit(w, edit(4), "Defaults");
        choose(w, list(1), kCode128B);
    });
    EXPECT_EQ(defaults().name, "Defaults");
    EXPECT_EQ(defaults().barcodeData, "CODE 128 B");
    EXPECT_EQ(current(), before);
}

TEST_F(BarcodeWindow, ABarcodeChangedThereDecodesFromThePdf) {
    openWith([&](PropertyWindow& w) {
        choose(w, list(1), kCode128B);
        visit(w, edit(3), "WINDOW-7");
    });
    ASSERT_EQ(current().barcodeData, "WINDOW-7");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("label.pdf");
    // startPrintRun is pointed at the temporary PDF through this variable, which is unset before
    // the asserts so a failed print does not leave it set.
    setenv("PELVANTO_PRINT_TO", pdf.toLocal8Bit().constData(), 1);
    const PrintOutcome outcome = startPrintRun();
    unsetenv("PELVANTO_PRINT_TO");
    ASSERT_EQ(outcome.result, PrintOutcome::Result::Printed) << outcome.message;
    // Pages are rendered at 300 into images for the Code 128 reader.
    const std::vector<QImage> pages = test::pdfPages(pdf.toStdString(), dir.path(), 300);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(test::code128Of(pages.front()), "WINDOW-7");
}

TEST_F(BarcodeWindow, ABarcodeBoundThereReadsItsChosenFieldWhenPrinted) {
    QTemporaryDir dir;
    // Adds a text data source in the temporary folder; printedCode128s reads back what prints from
    // it.
    test::addBoundTextSource(dir.path().toStdString());
    openWith([&](PropertyWindow& w) {
        choose(w, list(1), kCode128B);
        // Type 2, then source 1 and field 1 bind the barcode; the stored field text and the
        // printed codes both come from the chosen field.
        choose(w, list(15), 2);
        choose(w, list(6), 1);
        choose(w, list(7), 1);
    });
    for (const B* b : {&defaults(), &current()}) {
        EXPECT_EQ(b->dataField, 1);
        EXPECT_EQ(b->reservedText, "字段3");
    }
    EXPECT_EQ(test::printedCode128s(dir.path()), test::kThirdFields);
}

TEST_F(BarcodeWindow, TheAiValueBoxTakesOnlyTheDigitsOfTheSupervisionCode) {
    std::string rest;
    openWith([&](PropertyWindow& w) {
        choose(w, list(1), kSupervision);
        // The data without its two AI digits, which must survive the AI edit unchanged.
        rest = current().barcodeData.substr(2);
        auto* ai = w.control<EditBox>("条码属性AI编辑框1");
        // Focus is sent by hand so the box acts as when tabbed into before it is cleared.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(ai, &in);
        ai->clear();
        // Letters, typed or pasted, are refused, leaving the box empty.
        QTest::keyClick(ai, Qt::Key_X, Qt::ShiftModifier);
        QTest::keyClick(ai, Qt::Key_Y, Qt::ShiftModifier);
        QApplication::clipboard()->setText("XY");
        QTest::keyClick(ai, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ai->text(), "");
        // Only two digits fit, so the 9 is dropped.
        QTest::keyClicks(ai, "219");
        EXPECT_EQ(ai->text(), "21");
        // Return commits "21" in front of the kept rest.
        QTest::keyClick(ai, Qt::Key_Return);
    });
    EXPECT_EQ(current().barcodeData, "21" + rest);
}

TEST_F(BarcodeWindow, EachEnterCommitsWhatTheBoxShows) {
    const size_t steps = snapshots();
    openWith([&](PropertyWindow& w) {
        // Real key input needs the window active and the name box focused.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* name = w.control<EditBox>(edit(4));
        name->setFocus();
        ASSERT_TRUE(name->hasFocus());
        // Each Return stores the text at once, yet the whole visit still makes one snapshot.
        for (const char* typed : {"first", "second"}) {
            name->selectAll();
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_EQ(defaults().name, typed);
        }
    });
    EXPECT_EQ(current().name, "second");
    EXPECT_EQ(snapshots(), steps + 1) << "one visit of the window is one step";
}

}  // namespace
}  // namespace pelvanto
