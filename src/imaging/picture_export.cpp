/*
 * Turns the current object record, or the whole label, into a picture file. The subject is drawn
 * at zoom 1 on an off-screen white PainterSurface at the primary screen's resolution and
 * snapshotted as BMP bytes. Those bytes are re-encoded as the export choices say and saved through
 * savePictureByExtension. The choices come from an installed asker, else the export window, else
 * defaults when no QApplication exists; a progress callback is chosen the same way. A label whose
 * data gives several records is drawn from a private copy of the design, one numbered file per
 * record, all through one SourceConnection started once and one set of choices.
 */
#include "imaging/picture_export.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProgressDialog>
#include <QScreen>
#include <cmath>
#include <filesystem>
#include <memory>

#include "barcode/dispatch.h"
#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "data/label_renderer.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "imaging/bmp_codec.h"
#include "imaging/object_export_window.h"
#include "imaging/picture_files.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "platform/prompts.h"
#include "render/label_page.h"
#include "render/layer_drawing.h"
#include "render/paragraph_objects.h"
#include "render/picture_objects.h"
#include "render/shape_objects.h"
#include "render/text_objects.h"
#include "surface/bmp_image.h"
#include "surface/painter_surface.h"

namespace pelvanto {

namespace {

// Holds the installed asker for the whole run; it is empty until setExportChoicesAsker puts one
// in, and askExportChoices falls back to the window or the defaults while it is empty.
ExportChoicesAsker& asker() {
    static ExportChoicesAsker a;
    return a;
}

// The installed progress callback, kept the same way; while it is empty, exportLabelPicture builds
// a window-backed one for each run.
ExportProgress& progress() {
    static ExportProgress p;
    return p;
}

// Looks up an export message by its key, with the given Chinese text as the fallback.
std::string exportText(const char* key, const char* fallback) { return translateText(7, 70, key, fallback); }

// Shows a success box, or a warning whose text lists each failed file on its own line below the
// general message.
void showResult(bool ok, const std::vector<std::string>& failed = {}) {
    if (ok) {
        prompts().messageBox(exportText("LabTriPubTriInfo69", "成功导出标签对象图片！"),
                             MsgStyle::IconInformation);
        return;
    }
    std::string text = exportText("LabTriPubTriInfo70", "不能导出标签对象图片！");
    for (const std::string& name : failed) text += "\n" + name;
    prompts().messageBox(text, MsgStyle::IconWarning);
}

// Uses the logical dots per inch of the primary screen, or 96 when there is no screen, so boards
// can still be sized without a display.
double displayDpiX() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchX();
    return 96.0;
}
double displayDpiY() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchY();
    return 96.0;
}

// A white board in hundredths of a millimetre, (width + 1) × (height + 1) mm.
std::unique_ptr<PainterSurface> exportBoard(double widthMm, double heightMm) {
    // The surface starts at 1×1 and is resized once its pixel size is known; that size is computed
    // through the surface itself after its unit is set.
    auto board = std::make_unique<PainterSurface>(1, 1, displayDpiX(), displayDpiY());
    board->setUnit(SurfaceUnit::DrawingUnit);
    // Exported pictures are scanned: bar edges go on device pixels, rounded once.
    board->setBarsOnDevicePixels(true);
    board->setBackgroundColour(kWhite);
    // Example: a 50 mm wide box becomes (50 + 1) × 100 = 5100 hundredths of a millimetre, which
    // toPixelsX turns into pixels at the screen's resolution; truncation drops any fraction of a
    // hundredth.
    const int w = board->toPixelsX(truncToInt32((widthMm + 1.0) * 100.0));
    const int h = board->toPixelsY(truncToInt32((heightMm + 1.0) * 100.0));
    // A zero or negative size, such as an empty label width, still yields a 1×1 board.
    board->resize(std::max(w, 1), std::max(h, 1));
    board->clear();
    letPendingEventsRun();
    return board;
}

// Draws one per-kind record on a board of its own size; an unselected record gives std::nullopt
// without drawing. The offsets are the smaller of x1/x2 and of y1/y2, truncated, so it does not
// matter which corner the record stores first: x1 = 30.7 and x2 = 10.2 give 10.
template <class Record, class Draw>
std::optional<PictureBytes> drawRecord(const Record& r, Draw draw) {
    if (!r.selected) return std::nullopt;
    auto board = exportBoard(r.width, r.height);
    const int32_t scrollX = truncToInt32(std::min(r.x1, r.x2));
    const int32_t scrollY = truncToInt32(std::min(r.y1, r.y2));
    draw(*board, r, scrollX, scrollY);
    letPendingEventsRun();
    return board->snapshot();
}

// The name of the current record of a kind: the proposed file name.
std::string defaultRecordName(std::int32_t typeCode) {
    Program& p = program();
    switch (typeCode) {
        case ObjectType::Barcode:
            return p.barcodeDefaults.name;
        case ObjectType::Line:
            return p.lineDefaults.name;
        case ObjectType::Curve:
            return p.curveDefaults.name;
        case ObjectType::Circle:
            return p.circleDefaults.name;
        case ObjectType::Rectangle:
            return p.rectangleDefaults.name;
        case ObjectType::Diamond:
            return p.diamondDefaults.name;
        case ObjectType::Polygon:
            return p.polygonDefaults.name;
        case ObjectType::FilledRectangle:
            return p.fillDefaults.name;
        case ObjectType::Paragraph:
            return p.paragraphDefaults.name;
        case ObjectType::Text:
            return p.textDefaults.name;
        case ObjectType::Picture:
            return p.pictureDefaults.name;
        case ObjectType::DataSource:
            return p.dataSourceDefaults.name;
        case ObjectType::Rfid:
            return p.rfidDefaults.name;
        default:
            return {};
    }
}

// A progress window for a run of several pictures, where windows can be
// shown; its Cancel stops the run before the next picture.
ExportProgress windowProgress() {
    // Without a QApplication no widget can be made, so the progress is empty and the export runs
    // unreported.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
    auto dialog = std::make_shared<QProgressDialog>();
    dialog->setWindowTitle(QString::fromUtf8(kProductTitle.data(), static_cast<int>(kProductTitle.size())));
    // Qt shows the window only when the run looks like taking longer than half a second; with
    // auto-close and auto-reset off, the window stays until the last report closes it.
    dialog->setMinimumDuration(500);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // The lambda owns the dialog through the shared pointer, so the dialog lives as long as any
    // copy of the callback. It returns false once Cancel was pressed, which stops the loop before
    // the next picture.
    return [dialog](int done, int total, const std::string& next) {
        dialog->setMaximum(total);
        dialog->setValue(done);
        if (done >= total) {
            dialog->close();
            return true;
        }
        dialog->setLabelText(QString::fromStdString(next));
        return !dialog->wasCanceled();
    };
}

}  // namespace

// Returns the previous asker, so a caller can put it back when done.
ExportChoicesAsker setExportChoicesAsker(ExportChoicesAsker a) {
    return std::exchange(asker(), std::move(a));
}
ExportProgress setExportProgress(ExportProgress p) { return std::exchange(progress(), std::move(p)); }

// Fails when the board is no readable BMP. A colour depth of 0 keeps the board's bit count. The
// resolution is replaced only when both X and Y are 0 or more: 300 × 300 dpi sets both, while 300
// × -1 keeps the board's own pixels per metre.
std::optional<PictureBytes> encodeExportPicture(const PictureBytes& board, const ExportChoices& choices) {
    const auto fields = readPictureHeaderFields(board);
    const auto image = decodeBmp(board);
    if (!fields || !image) return std::nullopt;
    const int depth = choices.colourDepth > 0 ? choices.colourDepth : fields->bitCount;
    std::int32_t ppmX = fields->pixelsPerMetreX, ppmY = fields->pixelsPerMetreY;
    if (choices.resolutionX >= 0 && choices.resolutionY >= 0) {
        ppmX = dotsPerInchToPixelsPerMetre(choices.resolutionX);
        ppmY = dotsPerInchToPixelsPerMetre(choices.resolutionY);
    }
    return encodeBmp(*image, depth, ppmX, ppmY);
}

std::optional<ExportChoices> askExportChoices(const std::string& path) {
    // The path is stored in the program state before any asker runs, so it is set whichever one
    // answers.
    program().dialogTextArg2 = path;
    // An installed asker wins over the window; without either, the default choices keep depth and
    // resolution and skip the clipboard.
    if (asker()) return asker()(path);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return showObjectExportWindow(path);
    return ExportChoices{};  // no windows (a headless run): the picture as drawn
}

std::optional<PictureBytes> applyExportChoices(const PictureBytes& board, const ExportChoices& choices) {
    auto bytes = encodeExportPicture(board, choices);
    // The clipboard is touched only when encoding worked and a QGuiApplication exists.
    if (bytes && choices.toClipboard && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The clipboard gets the picture as drawn, not the re-encoded depth.
        if (const auto image = decodeBmp(board)) QGuiApplication::clipboard()->setImage(*image);
    }
    return bytes;
}

// Cancel and an encoding failure both give std::nullopt, and the caller writes nothing in either
// case.
std::optional<PictureBytes> applyPictureExportOptions(const std::string& path, const PictureBytes& board) {
    const std::optional<ExportChoices> choices = askExportChoices(path);
    if (!choices) return std::nullopt;
    return applyExportChoices(board, *choices);
}

// Each kind draws its current record with the same fixed arguments 1.0f, 0, 0. The filled
// rectangle and the text also take the page's label colour, and the paragraph and the text take
// the program settings. Any other code gives std::nullopt.
std::optional<PictureBytes> drawObjectPicture(std::int32_t typeCode) {
    Program& p = program();
    const LabelDocument& doc = p.currentDocument;
    const ProgramSettings& settings = p.systemSettings;
    switch (typeCode) {
        case ObjectType::Barcode:
            return drawRecord(p.barcodeDefaults, [](auto& b, auto& r, int x, int y) {
                drawBarcodeObject(b, r, x, y, 1.0f, 0, 0);
            });
        case ObjectType::Line:
            return drawRecord(p.lineDefaults,
                              [](auto& b, auto& r, int x, int y) { drawLineObject(b, r, x, y, 1.0f, 0, 0); });
        case ObjectType::Curve:
            return drawRecord(p.curveDefaults, [](auto& b, auto& r, int x, int y) {
                drawCurveObject(b, r, x, y, 1.0f, 0, 0);
            });
        case ObjectType::Circle:
            return drawRecord(p.circleDefaults, [](auto& b, auto& r, int x, int y) {
                drawEllipseObject(b, r, x, y, 1.0f, 0, 0);
            });
        case ObjectType::Rectangle:
            return drawRecord(p.rectangleDefaults, [](auto& b, auto& r, int x, int y) {
                drawRectangleObject(b, r, x, y, 1.0f, 0, 0);
            });
        case ObjectType::Diamond:
            return drawRecord(p.diamondDefaults, [](auto& b, auto& r, int x, int y) {
                drawDiamondObject(b, r, x, y, 1.0f, 0, 0);
            });
        case ObjectType::Polygon:
            return drawRecord(p.polygonDefaults, [](auto& b, auto& r, int x, int y) {
                drawPolygonObject(b, r, x, y, 1.0f, 0, 0);
            });
        case ObjectType::FilledRectangle:
            return drawRecord(p.fillDefaults, [&](auto& b, auto& r, int x, int y) {
                drawFilledRectangleObject(b, r, x, y, 1.0f, 0, 0, doc.page.labelColour);
            });
        case ObjectType::Paragraph:
            return drawRecord(p.paragraphDefaults, [&](auto& b, auto& r, int x, int y) {
                drawParagraphObject(b, r, x, y, 1.0f, 0, 0, settings);
            });
        case ObjectType::Text:
            return drawRecord(p.textDefaults, [&](auto& b, auto& r, int x, int y) {
                drawTextObject(b, r, x, y, 1.0f, 0, 0, doc.page.labelColour, settings);
            });
        case ObjectType::Picture:
            return drawRecord(p.pictureDefaults, [](auto& b, auto& r, int x, int y) {
                drawPictureObject(b, r, x, y, 1.0f, 0, 0);
            });
        case ObjectType::DataSource:
            return drawRecord(p.dataSourceDefaults, [](auto& b, auto& r, int x, int y) {
                drawDataSourceObject(b, r, x, y, 1.0f, 0, 0);
            });
        case ObjectType::Rfid:
            return drawRecord(p.rfidDefaults,
                              [](auto& b, auto& r, int x, int y) { drawRfidObject(b, r, x, y, 1.0f, 0, 0); });
        default:
            return std::nullopt;
    }
}

// Label numbers from 1 draw the outline and the objects with that label's values, read through the
// connection; 0 or below draws the background and the objects as designed. Layers 1 to layerCount
// are drawn in both cases.
PictureBytes drawLabelPicture(LabelDocument& doc, SourceConnection& connection, int labelNumber) {
    const LabelPage& page = doc.page;
    const double widthMm = textToNumber(page.labelWidth), heightMm = textToNumber(page.labelHeight);
    auto board = exportBoard(widthMm, heightMm);
    // The millimetre sizes are truncated for the drawing calls, so a 50.8 mm width is passed as
    // 50, while the board itself is sized from 50.8 + 1.
    const int32_t w = truncToInt32(widthMm), h = truncToInt32(heightMm);
    // With no fill pattern, the pattern colour is the label colour itself.
    const Colour patternColour =
        page.fillPattern == FillPattern::None ? page.labelColour : page.patternColour;
    if (labelNumber >= 1) {
        drawLabelOutline(*board, 0, 0, w, h, 1.0f, w, h, page.shape, page.showBackground, page.labelColour,
                         kWhite, page.fillPattern, patternColour, 0, 0, page.cornerSize, false, 0, true, 0,
                         true, true, false, false);
        drawLabelObjectsWithData(1, page.layerCount, *board, doc, 0, 0, 1.0f, 0, 0, labelNumber, connection);
    } else {
        drawLabelBackground(*board, 0, 0, 1.0f, w, h, page.shape, page.showBackground, page.labelColour,
                            kWhite, page.fillPattern, patternColour, 0, 0, page.cornerSize, 0, 0, 0, false);
        drawObjectsByLayer(1, page.layerCount, *board, doc, 0, 0, 1.0f, 0, 0);
    }
    letPendingEventsRun();
    return board->snapshot();
}

// Example: "out/label.png" and 3 give "out/3 - label.png"; a bare "label.png" gives "3 -
// label.png".
std::string numberedExportPath(const std::string& path, int labelNumber) {
    const std::filesystem::path chosen(path);
    const std::string name = std::to_string(labelNumber) + " - " + chosen.filename().string();
    return chosen.has_parent_path() ? (chosen.parent_path() / name).string() : name;
}

// An unselected record and a cancelled window both return false with no message; only an attempted
// write reports its result.
bool exportObjectPicture(std::int32_t typeCode, const std::string& path) {
    const auto board = drawObjectPicture(typeCode);
    if (!board) return false;  // the record is not selected: nothing to export, no message
    const auto bytes = applyPictureExportOptions(path, *board);
    if (!bytes) return false;  // cancelled: nothing is written
    const bool ok = savePictureByExtension(path, *bytes);
    showResult(ok);
    return ok;
}

bool exportLabelPicture(const LabelDocument& design, const std::string& path) {
    // A page with no layers has nothing to draw and returns false with no message.
    if (design.page.layerCount < 1) return false;
    // The export draws its own copy: per-label values never reach the design.
    LabelDocument doc = design;
    // n is the number of records the data-bound objects give; below 1, the label is exported once,
    // as designed.
    const int n = countRecordsToPrint(doc.barcodes, doc.paragraphs, doc.texts, doc.pictures, doc.dataSources);
    SourceConnection connection;
    // The connection is started once here and then serves every label of the run in turn.
    connection.startRun();
    if (n < 1) {
        const auto bytes = applyPictureExportOptions(path, drawLabelPicture(doc, connection, 0));
        if (!bytes) return false;
        const bool ok = savePictureByExtension(path, *bytes);
        showResult(ok);
        return ok;
    }

    // Several files need a known ending because each numbered name keeps it; otherwise the run
    // fails with the warning before anything is asked.
    if (!hasPictureExtension(path)) {
        showResult(false);
        return false;
    }
    std::vector<std::string> existing;
    // Every numbered name is checked first. The question lists at most five of them, with an
    // ellipsis for the rest, and any answer but Yes writes nothing.
    for (int i = 1; i <= n; ++i)
        if (QFileInfo::exists(QString::fromStdString(numberedExportPath(path, i))))
            existing.push_back(numberedExportPath(path, i));
    if (!existing.empty()) {
        std::string text = exportText("LabTriPubOwnInfo1", "以下文件已经存在，是否替换？");
        for (std::size_t i = 0; i < existing.size() && i < 5; ++i) text += "\n" + existing[i];
        if (existing.size() > 5) text += "\n…";
        if (prompts().messageBox(text, MsgStyle::YesNo | MsgStyle::IconQuestion) != MsgAnswer::Yes)
            return false;
    }

    // One answer of the export window serves every label; Cancel writes none.
    const std::optional<ExportChoices> choices = askExportChoices(path);
    if (!choices) return false;
    std::vector<std::string> failed;
    int written = 0;
    // An installed progress callback wins; otherwise a progress window is used, or none when there
    // is no QApplication.
    const ExportProgress report = progress() ? progress() : windowProgress();
    for (int i = 1; i <= n; ++i) {
        const std::string name = numberedExportPath(path, i);
        // Reports before each picture with the number done so far, so the first call says 0 of n.
        // A false answer stops the run and keeps the files already written.
        if (report && !report(i - 1, n, name)) break;
        const PictureBytes board = drawLabelPicture(doc, connection, i);
        letPendingEventsRun();
        const auto bytes = applyExportChoices(board, *choices);
        // A picture that cannot be encoded is listed as failed, and the run goes on with the next
        // label.
        if (!bytes) {
            failed.push_back(name);
            continue;
        }
        if (savePictureByExtension(name, *bytes))
            ++written;
        else
            failed.push_back(name);
    }
    // The final report, with done equal to total, lets a progress window close itself.
    if (report) report(n, n, {});
    letPendingEventsRun();
    // When the run stopped before the first picture, nothing was tried, so no message is shown.
    if (written == 0 && failed.empty()) return false;
    showResult(failed.empty(), failed);
    return failed.empty();
}

void exportObjectOrLabelPicture(std::int32_t typeCode) {
    Program& p = program();
    // With no layers there is neither object nor label to export.
    if (p.currentDocument.page.layerCount <= 0) return;
    // The object is exported only when one is selected and the type code lies between Barcode and
    // Rfid and is a multiple of 10000; otherwise the whole label is exported.
    const bool object = p.objectSelected == 1 && typeCode >= ObjectType::Barcode &&
                        typeCode <= ObjectType::Rfid && typeCode % 10000 == 0;
    FileDialogRequest request;
    // The default filter text lists the six types in the same order as pathOfChosenPictureType's
    // endings, bmp first, so the chosen filter index maps onto an ending.
    request.filter =
        translateText(7, 74, "LabTriPriVieWinImOuOtle1",
                      "BMP位图(*.bmp)|*.bmp|JPG图片(*.jpg)|*.jpg|PNG图片(*.png)|*.png|TIF图片(*.tif)|*.tif|"
                      "WMF图片(*.wmf)|*.wmf|EMF增强图元文件(*.emf)|*.emf");
    // No fixed default ending: a name typed without one takes the ending of
    // the file type chosen in the dialog.
    if (object) {
        request.fileName = defaultRecordName(typeCode);
    } else {
        request.fileName = p.currentDocument.info.workName;
    }
    const auto chosen = prompts().saveFileDialog(request);
    // A cancelled dialog or an empty name ends the command.
    if (!chosen || chosen->path.empty()) return;
    const std::string path = pathOfChosenPictureType(chosen->path, chosen->filterIndex);
    if (object)
        exportObjectPicture(typeCode, path);
    else
        exportLabelPicture(p.currentDocument, path);
}

// Exports for the program's current object type.
void cmdExportObjectImage() { exportObjectOrLabelPicture(program().currentObjectType); }

}  // namespace pelvanto
