#pragma once
// Where the program keeps the files its users change. The installed program
// folder (the executable's) holds the libraries, language packs and help; it
// is also where the settings, the login file, the templates and components
// live, unless the folder is not writable, as after an installation: then a
// per-user program folder under $XDG_DATA_HOME/pelvanto takes their place,
// filled on its first use from the installed one.
#include <string>

namespace pelvanto {

// The folder of the running executable (of the dialog library, for the copy
// of this code it links): the only folder libraries are loaded from (a build
// tree's program folder is its own installed folder).
std::string installedProgramFolder();
// Test programs, which live apart from the program they test, name the
// folder that stands for the installed one (empty: the executable's again).
void setInstalledProgramFolder(std::string folder);

// $XDG_DATA_HOME/pelvanto, or ~/.local/share/pelvanto when XDG_DATA_HOME is
// unset or not absolute. Empty when neither is known.
std::string userProgramFolder();

// Whether the program may write into `folder`. Tests replace the check
// (nullptr restores the system's).
using FolderWritableCheck = bool (*)(const std::string& folder);
bool folderWritable(const std::string& folder);
void setFolderWritableCheck(FolderWritableCheck check);

// Copies into `to` each of the user's files of `from` that `to` lacks: the
// Template and Object folders, the settings file and the login file (files
// already in `to` are kept). The copies are the user's own, writable by the
// owner whatever the installed files' modes. False when `to` cannot be made
// or a copy fails.
bool seedProgramFolder(const std::string& from, const std::string& to);

// A folder that holds its login file has been started as a program folder.
bool programFolderStarted(const std::string& folder);

// Decides the program folder once at start-up, before anything reads a file:
// $PELVANTO_HOME (made when missing) or the installed folder when writable (a
// folder named by $PELVANTO_HOME that was never started is first seeded from
// the installed one); otherwise the per-user folder, seeded on its first use, which then
// becomes $PELVANTO_HOME for this process and the libraries it loads (a
// relative $PELVANTO_HOME becomes the absolute folder it names at start). The
// folder in force.
std::string settleProgramFolder();

}  // namespace pelvanto
