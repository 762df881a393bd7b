#pragma once
// Printing a label file from the command line without the designer:
//   pelvanto pp/ LABEL               the label as stored
//   pelvanto zd/ LABEL               only the objects marked for command-line input
//   pelvanto zd/ LABEL VALUES        one label with "key//value|key//value" values
//   pelvanto zd/ LABEL VALUES OPTS   values, with "mode|count" choosing the printer
//                                    dialog, the quantity or the print settings window
// A run's quantity is kept in memory for that run; the settings file is not
// rewritten for it.
#include <optional>
#include <string>
#include <vector>

namespace pelvanto {

struct LabelDocument;

// Split at every "|", keeping empty pieces; the empty text gives no pieces.
std::vector<std::string> splitCommandLineList(const std::string& text);

// The key an item names an object by: its name, or name(alias).
template <class Obj>
std::string objectKey(const Obj& o) {
    return o.alias.empty() ? o.name : o.name + "(" + o.alias + ")";
}

// Output flag := command-line input flag, for every object but data sources.
void markInputObjects(LabelDocument& document);

// Puts the values of "key//value" items into the objects marked for
// command-line input that they name; with at least one item, exactly the
// named marked objects print.
void applyCommandLineValues(const std::vector<std::string>& items, LabelDocument& document);

// What the options of the four-argument form ask for.
struct CommandLineCounts {
    enum class Action { Print, OpenPrintSettings, Nothing };
    Action action = Action::Nothing;
    std::optional<bool> showPrinterDialog;  // unset: as the file stores it
    std::optional<std::string> quantity;    // unset: the stored quantity
    bool quantityStays = false;             // written to the settings file (the settings window shows it)
};
CommandLineCounts decideCommandLineCounts(const std::vector<std::string>& options);

// Runs one command-line form on the current document; the exit status of
// the program: 0 only when labels were printed.
int printLabelFileAsStored(const std::vector<std::string>& args);
int commandLinePrintFile(const std::vector<std::string>& args);
int commandLinePrintWithValues(const std::vector<std::string>& args);
int commandLinePrintWithCounts(const std::vector<std::string>& args);

// The exit status of a call the program does not take.
inline constexpr int kWrongCallStatus = 64;

// The form the arguments (after the program's path) ask for: the exit status
// when it is a print form or a wrong call, nullopt when the designer is to
// open.
std::optional<int> dispatchCommandLinePrint(const std::vector<std::string>& args);

// A call the program does not take: five or six arguments, or "pp/", "zd/"
// or "bd/" with a missing or an extra argument.
bool isWrongCommandLine(const std::vector<std::string>& args);
// Says what is wrong with such a call and gives the usage text on standard
// error, in the interface language; the exit status.
int reportWrongCommandLine(const std::vector<std::string>& args);

// The short usage text, in the interface language.
std::string commandLineUsage();

}  // namespace pelvanto
