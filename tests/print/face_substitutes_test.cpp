// The faces a printed label embeds: a text in a Windows face that is not
// installed prints in the Noto CJK face the program installs for it (Arial
// in Liberation Sans through fontconfig), and the label keeps the name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/new_document.h"
#include "core/object_factory.h"
#include "core/program.h"
#include "print/label_printer.h"
#include "print/print_run.h"
#include "print_test_support.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

// The names of the faces embedded in a PDF, from poppler's pdffonts.
std::vector<std::string> embeddedFaces(const fs::path& pdf) {
    std::vector<std::string> faces;
    const std::string command = "pdffonts '" + pdf.string() + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return faces;
    char line[512];
    int row = 0;
    while (fgets(line, sizeof line, out)) {
        if (++row <= 2) continue;  // the heading and its rule
        std::string name(line);
        name = name.substr(0, name.find(' '));
        // A subset's name starts with six letters and "+".
        if (name.size() > 7 && name[6] == '+') name = name.substr(7);
        faces.push_back(name);
    }
    pclose(out);
    return faces;
}

bool havePdffonts() { return std::system("command -v pdffonts >/dev/null 2>&1") == 0; }

class PrintedFaces : public ::testing::Test {
  protected:
    test::PrintFixture f;
    fs::path target = fs::path(f.folder()) / "faces.pdf";
    LabelPrinterFactory previous;

    void SetUp() override {
        if (!havePdffonts()) GTEST_SKIP() << "pdffonts (poppler-utils) is not installed";
        setenv("PELVANTO_PRINT_TO", target.c_str(), 1);
        previous = setLabelPrinterFactory({});
        f.set("PrinVolu", "1");
    }
    void TearDown() override {
        setLabelPrinterFactory(previous);
        unsetenv("PELVANTO_PRINT_TO");
    }

    // Prints a label with one text in the face; the faces the PDF embeds.
    std::vector<std::string> printText(const std::string& face, const std::string& content) {
        LabelDocument& doc = program().currentDocument;
        clearLabelDocument(doc);
        initNewLabelDocument(doc);
        int32_t x1 = 500, y1 = 500, x2 = 6000, y2 = 1500;
        createNewObject(ObjectType::Text, x1, y1, x2, y2, 0, 0, 1.0f);
        TextObject& t = doc.texts.back();
        t.x1 = 5;
        t.y1 = 5;
        t.x2 = 60;
        t.y2 = 15;
        t.width = 55;
        t.height = 10;
        t.layer = doc.page.layerCount;
        t.content = content;
        t.fontName = face;
        t.fontSize = 12;
        t.textColour = 0;
        const PrintOutcome outcome = startPrintRun();
        EXPECT_EQ(outcome.result, PrintOutcome::Result::Printed) << face << ": " << outcome.message;
        EXPECT_EQ(doc.texts.back().fontName, face);  // the label keeps its face
        return embeddedFaces(target);
    }
};

TEST_F(PrintedFaces, WindowsFacesPrintInTheInstalledFacesForThem) {
    struct Case {
        const char* face;
        const char* content;
        const char* embedded;  // the PDF's font name, without a subset tag
    };
    const Case cases[] = {
        {"宋体", "宋体中文", "NotoSerifCJKsc-Regular"},
        {"SimSun", "中文", "NotoSerifCJKsc-Regular"},
        {"新宋体", "中文", "NotoSerifCJKsc-Regular"},
        {"黑体", "中文", "NotoSansCJKsc-Regular"},
        {"SimHei", "中文", "NotoSansCJKsc-Regular"},
        {"微软雅黑", "中文", "NotoSansCJKsc-Regular"},
        {"新細明體", "中文", "NotoSerifCJKtc-Regular"},
        {"細明體", "中文", "NotoSerifCJKtc-Regular"},
        {"MingLiU", "中文", "NotoSerifCJKtc-Regular"},
        {"PMingLiU", "中文", "NotoSerifCJKtc-Regular"},
        {"微軟正黑體", "中文", "NotoSansCJKtc-Regular"},
        {"Microsoft JhengHei", "中文", "NotoSansCJKtc-Regular"},
        {"Arial", "Label 123", "LiberationSans"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faces = printText(c.face, c.content);
        ASSERT_EQ(faces.size(), 1u) << c.face << ": " << testing::PrintToString(faces);
        EXPECT_EQ(faces[0], c.embedded) << c.face;
    }
}

}  // namespace
}  // namespace pelvanto
