// Labels of many objects and values of any length print, or are refused with
// a reason, in time and memory that follow what can be printed: each run here
// works under a cap on the process's memory and under the ctest time limit
// of the limit tests.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/program.h"
#include "data/label_renderer.h"
#include "data/source_connection.h"
#include "platform/prompts.h"
#include "print/label_printer.h"
#include "print/print_run.h"
#include "print_test_support.h"
#include "samples/sample_labels.h"
#include "support/memory_cap.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

using test::MemoryCap;
using test::PrintFixture;
using Result = PrintOutcome::Result;

constexpr std::size_t kMiB = 1024 * 1024;

// An object of one of three kinds at whole millimetres (x, y), so that its
// drawing call tells which object it was.
void addShape(LabelDocument& d, int kind, int x, int y, int32_t layer) {
    auto place = [&](auto& o) {
        o.x1 = static_cast<float>(x);
        o.y1 = static_cast<float>(y);
        o.x2 = o.x1 + 1;
        o.y2 = o.y1 + 1;
        o.layer = layer;
        o.outputFlag = true;
    };
    if (kind == 0) {
        LineObject o;
        place(o);
        d.lines.push_back(o);
    } else if (kind == 1) {
        CircleObject o;
        place(o);
        d.circles.push_back(o);
    } else {
        RectangleObject o;
        place(o);
        d.rectangles.push_back(o);
    }
}

// Where each line, circle and rectangle was drawn, in drawing order.
std::vector<std::pair<long long, long long>> drawnPlaces(const RecordingSurface& s) {
    std::vector<std::pair<long long, long long>> places;
    for (const SurfaceCall& c : s.calls())
        if ((c.op == "drawLine" || c.op == "drawEllipse" || c.op == "drawRoundRectangle") &&
            c.args.size() >= 2)
            places.emplace_back(c.args[0], c.args[1]);
    return places;
}

TEST(LargeLabel, ObjectsAreDrawnInStackingOrderWhateverListAndLayerTheyHave) {
    // Layers shared by objects of different kinds, listed out of layer order,
    // and a layer number at the int limit.
    struct Shape {
        int kind, x, y;
        int32_t layer;
    };
    const Shape shapes[] = {
        {2, 1, 1, 5}, {0, 2, 1, 5},          {1, 3, 1, 2}, {2, 4, 1, 2}, {0, 5, 1, 2},
        {1, 6, 1, 9}, {0, 7, 1, 2147483647}, {2, 8, 1, 1}, {0, 9, 1, 1}, {1, 10, 1, 5},
    };
    LabelDocument doc;
    doc.page.labelWidth = doc.page.labelHeight = "50";
    for (const Shape& s : shapes) addShape(doc, s.kind, s.x, s.y, s.layer);
    // By layer, then lines before circles before rectangles (the document's
    // list order), then by place in the list.
    std::vector<Shape> expected(std::begin(shapes), std::end(shapes));
    const int listRank[] = {0, 1, 2};  // line, circle, rectangle
    std::stable_sort(expected.begin(), expected.end(), [&](const Shape& a, const Shape& b) {
        return std::tie(a.layer, listRank[a.kind]) < std::tie(b.layer, listRank[b.kind]);
    });

    SourceConnection connection;
    RecordingSurface surface;
    drawLabelObjectsWithData(1, 2147483647, surface, doc, 0, 0, 1.0f, 0, 0, 1, connection);
    const auto places = drawnPlaces(surface);
    ASSERT_EQ(places.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(places[i], std::make_pair(expected[i].x * 100LL, expected[i].y * 100LL)) << "step " << i;
}

TEST(LargeLabel, AHundredThousandObjectsOnTheirOwnLayersPrint) {
    PrintFixture f;
    // The real PDF printer, so the sheet goes the way a user's does.
    QTemporaryDir out;
    const std::string pdf = out.path().toStdString() + "/many.pdf";
    setenv("PELVANTO_PRINT_TO", pdf.c_str(), 1);
    const LabelPrinterFactory recording = setLabelPrinterFactory({});
    f.set("PrinVolu", "1");

    constexpr int kObjects = 100000;
    LabelDocument doc = serialBarcodeLabel("1");
    doc.barcodes.clear();
    doc.texts.clear();
    doc.page.labelWidth = doc.page.labelHeight = "200";
    doc.page.layerCount = kObjects;
    for (int i = 0; i < kObjects; ++i)
        addShape(doc, i % 3, i % 200, (i / 200) % 200, static_cast<int32_t>((i * 7919LL) % kObjects) + 1);
    program().currentDocument = std::move(doc);
    PrintOutcome outcome;
    {
        MemoryCap cap(1024 * kMiB);
        ASSERT_TRUE(cap.active());
        outcome = startPrintRun();
    }
    setLabelPrinterFactory(recording);
    unsetenv("PELVANTO_PRINT_TO");
    EXPECT_EQ(outcome.result, Result::Printed) << outcome.message;
    EXPECT_EQ(outcome.sheetsPrinted, 1);
    std::ifstream printed(pdf, std::ios::binary | std::ios::ate);
    EXPECT_GT(printed.tellg(), 0);
}

// A text source of one record: the given line.
std::string writeSource(const PrintFixture& f, const std::string& line) {
    const std::string path = f.folder() + "values.txt";
    std::ofstream(path, std::ios::binary) << line << "\n";
    return path;
}

TEST(LargeLabel, AValueThatCannotFitItsLabelStopsTheRunNamingTheObjectAndTheRecord) {
    // On a 90 mm label a Code 128 B symbol has room for 9000 modules of a
    // hundredth of a millimetre: 800 characters take 8835, 1000 take 11035.
    struct Case {
        const char* name;
        std::size_t length;
        int rotation;
        Result expected;
    };
    const Case cases[] = {
        {"eight megabytes, the longest value a field gives", 8 * kMiB, 0, Result::Failed},
        {"four megabytes", 4 * kMiB, 0, Result::Failed},
        {"fewer characters than modules, more modules than the label has", 1000, 0, Result::Failed},
        {"the most that fits", 800, 0, Result::Printed},
        {"turned along the label's 55 mm", 800, 90, Result::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f;
        f.set("PrinVolu", "1");
        LabelDocument doc = textSourceLabel(writeSource(f, std::string(c.length, 'A')), 1, 1);
        doc.barcodes[0].name = "条码1";
        doc.barcodes[0].rotation = c.rotation;
        doc.barcodes[0].showText = false;
        doc.texts.clear();  // texts of long values have a test of their own
        program().currentDocument = doc;
        ScriptedPrompts prompts;
        PromptsGuard guard(prompts);
        PrintOutcome outcome;
        {
            MemoryCap cap(512 * kMiB);
            ASSERT_TRUE(cap.active());
            outcome = startPrintRun();
        }
        EXPECT_EQ(outcome.result, c.expected) << outcome.message;
        if (c.expected == Result::Failed) {
            // The designer shows the outcome as the run's failure.
            showPrintOutcome(outcome);
            for (const std::string& said : {outcome.message, prompts.messages().at(0)}) {
                EXPECT_NE(said.find("“条码1”"), std::string::npos) << said;
                EXPECT_NE(said.find("第 1 条记录"), std::string::npos) << said;
            }
            ASSERT_FALSE(f.jobs.empty());
            EXPECT_FALSE(f.job().complete) << "the job was ended as a whole run";
        }
    }
}

TEST(LargeLabel, TextsAndParagraphsOfAValueOfAnyLengthDrawWhatFits) {
    // A 90 x 55 mm label shows at most 900 x 550 half-width characters.
    constexpr std::size_t kMostOnTheLabel = 900 * 550;
    for (const bool paragraph : {false, true}) {
        SCOPED_TRACE(paragraph ? "paragraph" : "text");
        PrintFixture f;
        f.set("PrinVolu", "1");
        LabelDocument doc = textSourceLabel(writeSource(f, std::string(8 * kMiB, 'A')), 1, 1);
        doc.barcodes.clear();
        if (paragraph) {
            const TextObject& t = doc.texts[0];
            ParagraphObject p;
            p.x1 = t.x1, p.y1 = t.y1, p.x2 = t.x2, p.y2 = t.y2 + 10;
            p.layer = t.layer;
            p.outputFlag = true;
            p.fontName = t.fontName;
            p.fontSize = t.fontSize;
            p.backgroundColour = kNoColour;
            p.contentType = 1;  // a data-source field
            p.dataSourceNumber = t.dataSourceNumber;
            p.dataField = t.dataField;
            p.reservedText = t.reservedText;
            doc.paragraphs.push_back(p);
            doc.texts.clear();
        }
        program().currentDocument = doc;
        PrintOutcome outcome;
        {
            MemoryCap cap(512 * kMiB);
            ASSERT_TRUE(cap.active());
            outcome = startPrintRun();
        }
        ASSERT_EQ(outcome.result, Result::Printed) << outcome.message;
        const std::string printed = f.job().textOf(0);
        EXPECT_GT(printed.size(), 100u);
        EXPECT_LE(printed.size(), kMostOnTheLabel);
        EXPECT_EQ(printed.find_first_not_of('A'), std::string::npos);
    }
}

}  // namespace
}  // namespace pelvanto
