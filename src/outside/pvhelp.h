#pragma once
// The help library "pvhelp": the help file that windows put into their help
// properties.

// The absolute path of the help file, UTF-8: "help/help.html" (Chinese),
// "help/help-cht.html" or "help/help-en.html" by the interface language
// (`language` of section `Otherset` in the program folder's "Pvsystem.ini":
// 0, 1, 2), beside the library. A topic N is the section "topic-N" of that
// file. The text belongs to the library and stays valid until its next call.
// The language is asked of the settings reader the host gave
// (PvUseSettingsReader); without one the library reads the file itself.
extern "C" __attribute__((visibility("default"))) const char* 实时帮助文件名();

// A host's settings reader: the value of `key` in `section` of its settings
// file, or `defaultValue`; the text stays valid until the reader's next call
// on the same thread.
extern "C" typedef const char* (*PvSettingsReader)(const char* section, const char* key,
                                                   const char* defaultValue);

// Gives the library the host's own settings reader, so the settings file is
// read once in the process, as the host reads it (its cache, its bounds, its
// rules for quoted values). A null reader makes the library read the file
// itself again.
extern "C" __attribute__((visibility("default"))) void PvUseSettingsReader(PvSettingsReader reader);
