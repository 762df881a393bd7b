#pragma once
// The Qt printer of the programs that print: the CUPS default printer (or
// the queue the printer dialog chose, on the label's own page), or the PDF
// file of pdfOutputPath when PELVANTO_PRINT_TO is set or no printer is set
// up at all, with the printer dialog when the label asks for it. A job
// that CUPS cannot take or does not keep fails the run with its reason. It
// needs Qt PrintSupport (and so Widgets), which the engine libraries never
// link: the program installs it as the run's printer.
#include <functional>
#include <memory>

#include "print/label_printer.h"

class QPrinter;

namespace pelvanto {

// The printer dialog: shown when the label asks for it; false = cancelled.
// The program installs the Qt dialog; without one the job starts as set up.
using PrinterDialogRoutine = std::function<bool(QPrinter& printer)>;
PrinterDialogRoutine setPrinterDialogRoutine(PrinterDialogRoutine routine);

std::unique_ptr<LabelPrinter> makeQtLabelPrinter();
// Makes the Qt printer the one every run uses (setLabelPrinterFactory).
void installQtLabelPrinter();

}  // namespace pelvanto
