#pragma once
// The main window's commands whose own work lies here: quitting, paper
// feed, calculator, help, update check, the object alias, and the openers of
// other windows that carry an argument.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelvanto {

// A label with changes, or one with objects that has never been saved.
bool labelCountsAsUnsaved();

// The quit question: true when the program may end. Cancel keeps it
// running, No ends it without saving, Yes saves first and ends only when the
// save went through (a cancelled or failed save keeps the work and the
// program).
bool confirmQuit();

// Quit: the question, then the floating toolbars dock and the program ends.
void cmdExit();

// The desktop calculators tried, in this order.
const std::vector<std::string>& calculatorPrograms();
// The first of them found on the search path `path` ("dir:dir:..."), as an
// absolute path.
std::optional<std::string> findCalculator(const std::string& path);
// Starts it without a shell and without waiting; none found: a message.
void cmdCalculator();

// Opens the help file that pvhelp names with the desktop's viewer at the
// main window's topic (1); a missing file: a message.
void cmdHelpContents();
// Opens topic `topic` of the help file, or says that the file is missing.
void openHelpContents(int topic);
// The help file pvhelp names (empty when the library gives none).
std::string helpFileName();

void cmdCheckForUpdate();

// The alias dialog for the one selected object; on a change the object list
// and the panel are refreshed and an undo snapshot is taken.
void cmdSetObjectAlias();

// The alias dialog of the auxiliary dialog library for object `number`
// (from 1) of a kind: the new alias, nothing when it was left as it was.
std::optional<std::string> askAliasWithLibrary(int32_t typeCode, int32_t number);
bool aliasDialogAvailable();

// A print job without the printer dialog that feeds one blank page.
void cmdFeedPaper();

// Sets batchFileArg (empty without a file) and opens the batch data window.
void openBatchDataWindow(const std::string& path, bool withFile);

// Texts of the messages these commands show.
inline constexpr const char* kNoCalculatorMessage = "没有找到计算器程序。";
inline constexpr const char* kNoHelpFileMessage = "没有找到帮助文件：";

}  // namespace pelvanto
