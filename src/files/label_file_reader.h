#pragma once
// The one reader of label files (and of every file in the same format:
// templates, component files, the page header's label file).
#include <functional>
#include <string>

#include "core/records.h"

namespace pelvanto {

// Loads the label file at `path` (used unchanged) into `document`, which the
// caller owns: checks the signature and marker, reads the header, asks for
// the label password when the label has one (through the prompts service),
// shows the label tip when the label asks for it, reads the fourteen object
// lists with their point lists, sets `info.filePath` to `path` and moves
// every object to the label origin now set in the settings file. Layers that
// do not give each object a layer of its own, 1 ... the object count (with
// its sequence number the same and the page's layer count the object count),
// are numbered so in the order the file's layers give.
//
// False when the file cannot be opened, is not a label file (or not one of
// this password), is cut short or damaged, or the password is refused. It
// shows no message: each caller reports the failure in its own words and
// resets its document (what was read before the failure stays in it; the
// file path keeps its old value; nothing is moved).
bool readLabelFile(const std::string& path, LabelDocument& document);

// Why the file at `path` cannot be read as a label file (or any file in the
// enciphered typed-value format), in the interface language, as far as its
// place and size tell: it is not a regular file, or is larger than such a
// file may be. Empty otherwise (the file may be missing, of another kind,
// damaged, or of another password).
std::string typedFileRefusal(const std::string& path);

// Asks for the label password at most three times; true when an answer is
// the password that `password` (the header's text: a verifier, or a password
// kept in the clear) stands for, false on Cancel or three wrong answers.
bool askLabelPassword(const std::string& password);

// Keeps copies of both texts in the program's dialog arguments and opens the
// label tip window without waiting for it.
void showLabelTip(const std::string& workName, const std::string& description);

// The label tip window belongs to the main window, above this layer: it
// installs the routine that opens it (not modal, reading the two dialog
// arguments). Without one, showLabelTip only stores the texts.
void setLabelTipOpener(std::function<void()> opener);

}  // namespace pelvanto
