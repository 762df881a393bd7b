/*
 * Builds the label templates shipped with the program and writes each one as a .kvx file.
 * shippedTemplates fills a list of sheet templates (A4 and Letter, several labels per page) and
 * roll templates (one label per piece of paper), each made by templateDocument. templateDocument
 * starts from a fresh label document and overwrites its size, shape, paper and layout fields.
 * writeShippedTemplates walks that list, makes one folder per category and writes every document,
 * going on past failures.
 */
#include "app/template_set.h"

#include <cstdio>
#include <filesystem>

#include "core/new_document.h"
#include "files/label_file_writer.h"

namespace pelvanto {

namespace {

// Formats millimetres with two decimals, so 42.3 gives "42.30". Document sizes and template names
// both use it, so a name always shows the stored size.
std::string mm(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A label of the given size on a sheet (printerType 0) or as the paper
// itself (a roll on a label printer, printerType 1).
LabelDocument templateDocument(double width, double height, double paperWidth, double paperHeight, int rows,
                               int printerType, int paperType, int shape) {
    LabelDocument d;
    initNewLabelDocument(d);
    d.page.labelWidth = mm(width);
    d.page.labelHeight = mm(height);
    d.page.shape = shape;
    d.page.layerCount = 0;
    d.printLayout.printerType = printerType;
    d.printLayout.paperType = paperType;
    d.printLayout.paperWidth = mm(paperWidth);
    d.printLayout.paperHeight = mm(paperHeight);
    d.printLayout.rows = rows;
    d.printLayout.autoLayout = true;
    d.info.workName = mm(width) + " x " + mm(height);
    // Cleared so the template document is tied to no file; the writer is given its own path.
    d.info.filePath.clear();
    return d;
}

// Paper type codes stored into printLayout.paperType. Rolls use kCustom together with a paper size
// equal to the label size.
constexpr int kA4 = 5, kLetter = 0, kCustom = 16;

}  // namespace

std::vector<ShippedTemplate> shippedTemplates() {
    std::vector<ShippedTemplate> t;
    const auto sheet = [&](const std::string& category, double w, double h, int across, int down, int paper,
                           double pw, double ph, int shape = 0) {
        // across is used only for the count in the name: 70 x 37 with 3 x 8 gives "70.00x37.00 mm
        // (24)". Only down reaches the document, as its rows.
        const std::string name = mm(w) + "x" + mm(h) + " mm (" + std::to_string(across * down) + ")";
        t.push_back({category, name, templateDocument(w, h, pw, ph, down, 0, paper, shape)});
    };
    sheet("A4 sheets", 70, 37, 3, 8, kA4, 210, 297);
    sheet("A4 sheets", 70, 42.3, 3, 7, kA4, 210, 297);
    sheet("A4 sheets", 105, 57, 2, 5, kA4, 210, 297);
    sheet("A4 sheets", 105, 148.5, 2, 2, kA4, 210, 297);
    sheet("A4 sheets", 210, 297, 1, 1, kA4, 210, 297);
    sheet("A4 sheets", 63.5, 38.1, 3, 7, kA4, 210, 297, 3);
    sheet("Letter sheets", 66.7, 25.4, 3, 10, kLetter, 215.9, 279.4, 3);
    sheet("Letter sheets", 101.6, 50.8, 2, 5, kLetter, 215.9, 279.4, 3);
    sheet("Letter sheets", 101.6, 84.7, 2, 3, kLetter, 215.9, 279.4, 3);
    // Each roll is a single label on paper of its own size: one row, printerType 1, shape 0, and
    // no count in the name.
    for (const auto& [w, h] :
         {std::pair{50.0, 30.0}, {57.0, 32.0}, {100.0, 50.0}, {100.0, 150.0}, {40.0, 40.0}}) {
        const std::string name = mm(w) + "x" + mm(h) + " mm";
        t.push_back({"Rolls", name, templateDocument(w, h, w, h, 1, 1, kCustom, 0)});
    }
    return t;
}

bool writeShippedTemplates(const std::string& templateFolder) {
    bool all = true;
    for (const ShippedTemplate& t : shippedTemplates()) {
        const std::filesystem::path folder = std::filesystem::path(templateFolder) / t.category;
        std::error_code error;
        // The error_code overload keeps a failed or existing folder from throwing. The error is
        // not read, so the result depends only on writeLabelFile.
        std::filesystem::create_directories(folder, error);
        // The write comes before "&& all", so one earlier failure does not short-circuit and skip
        // the later templates.
        all = writeLabelFile(t.document, (folder / (t.name + ".kvx")).string()) && all;
    }
    return all;
}

}  // namespace pelvanto
