#pragma once
// The printer behind a print run. The run starts a job with the label's paper
// size and orientation, reads the number of copies after the printer dialog,
// draws sheet after sheet on the printer's surface and ends the job. Without
// a printer installed by the program a run writes a PDF file: the file named
// by the environment variable PELVANTO_PRINT_TO, else "<work name>.pdf"
// beside the label file. The programs that print install the Qt printer
// (print/qt), which prints to a CUPS queue and writes the same PDF only
// when no printer is set up at all. A PDF is written to a new file beside the target and renamed
// over it only when the job ends complete, so a failed or empty job leaves
// an older PDF as it was.
#include <functional>
#include <memory>
#include <string>

namespace pelvanto {

class DrawingSurface;

struct PrintJobRequest {
    std::string documentName;   // the label's work name
    std::string labelFilePath;  // where a PDF is written when there is no printer
    bool showPrinterDialog = false;
    int orientation = 0;       // 1: landscape
    int paperWidthTenths = 0;  // tenths of a millimetre, never swapped
    int paperHeightTenths = 0;
    int copies = 1;  // the count the printer dialog starts from
};

class LabelPrinter {
  public:
    virtual ~LabelPrinter() = default;
    // False when the job does not start (the printer dialog was cancelled,
    // or the output cannot be opened); errorText() then says why.
    virtual bool startJob(const PrintJobRequest& request) = 0;
    // Copies chosen for the job; the printer itself prints each page once.
    virtual int copies() const = 0;
    // The surface of the sheet about to be drawn (nullptr on failure). A page
    // asked for by newPage is only begun here, so no blank page follows the
    // last sheet.
    virtual DrawingSurface* beginSheet() = 0;
    virtual bool newPage() = 0;
    virtual bool nextCopy() = 0;
    // Ends the job; false when the output could not be completed. A job
    // ended incomplete (the run failed) keeps nothing of what it drew where
    // the output can be taken back (a PDF file).
    virtual bool endJob(bool complete = true) = 0;
    virtual bool wasCancelled() const = 0;
    virtual int sheetsDrawn() const = 0;
    virtual std::string errorText() const = 0;
    // The same reason in the interface language, for the designer's message box.
    virtual std::string errorShown() const { return errorText(); }
    virtual std::string outputName() const = 0;  // printer name or PDF path
    // What the user is told about a job that went well (where a PDF went
    // when no printer is set up); empty when there is nothing to tell.
    virtual std::string noteText() const { return {}; }
    // The same note in the interface language, for a message box.
    virtual std::string noteShown() const { return noteText(); }
    // After endJob failed: the job was handed over, but whether it printed
    // could not be learned.
    virtual bool outcomeUnknown() const { return false; }
};

// The printer a run uses: the program installs the Qt printer, tests their
// own. An empty factory restores the PDF printer.
using LabelPrinterFactory = std::function<std::unique_ptr<LabelPrinter>()>;
LabelPrinterFactory setLabelPrinterFactory(LabelPrinterFactory factory);
std::unique_ptr<LabelPrinter> makeLabelPrinter();
// The PDF printer itself, whatever factory is installed: the copies asked
// for, no printer dialog, the file at pdfOutputPath.
std::unique_ptr<LabelPrinter> makePdfLabelPrinter();

// The PDF file a run writes when there is no printer (see above).
std::string pdfOutputPath(const PrintJobRequest& request);

}  // namespace pelvanto
