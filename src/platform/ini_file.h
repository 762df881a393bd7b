#pragma once
// The settings file (INI form) with the semantics of Windows profile files:
// sections "[name]" and lines "key=value"; section and key names match without
// regard to letter case and may hold blanks ("Recent file list"); blanks
// around names and values are ignored when reading, and a value enclosed in
// double quotes is read without them; every read has a default; writing or
// removing one key keeps every other line of the file as it was written.
// The file is UTF-8. Writes replace the file through a temporary file in the
// same folder, so a failed write never leaves a half-written settings file.
// The file last read or written is kept and read again only when it changed
// on disk (its inode, size or times), so reads cost one stat.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

// One change of the settings: `value` stored under the key, or the key
// removed when it has none.
struct SettingChange {
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

class IniFile {
  public:
    explicit IniFile(std::string path);

    const std::string& path() const { return path_; }

    // The value of `key` in `section`, or `defaultValue` when the file, the
    // section or the key is missing (or the file cannot be read).
    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // The value byte for byte as stored after "=" (blanks and quotes kept,
    // only the line end removed), for settings that are compared exactly
    // with a text: " 1" and "01" are not "1".
    std::string readVerbatim(std::string_view section, std::string_view key,
                             std::string_view defaultValue) const;

    // Stores `value` under `key` in `section`, creating the file, the section
    // or the key when missing. Refused (false, nothing written) when the value
    // holds CR or LF, when a name is empty, holds CR/LF, or the key holds "="
    // or the section "]", and when the file cannot be written.
    bool write(std::string_view section, std::string_view key, std::string_view value) const;

    // Removes `key` from `section`; true also when it was not there.
    bool remove(std::string_view section, std::string_view key) const;

    // Makes the changes in turn with one rewrite of the file, none when the
    // file holds them all already. Refused as a whole (false, nothing
    // written) when write would refuse one of them.
    bool change(const std::vector<SettingChange>& changes) const;

  private:
    // The file's line that holds the key, or nothing.
    std::optional<std::string> storedLine(std::string_view section, std::string_view key) const;

    std::string path_;
};

// The program's settings file, "Pvsystem.ini" in the program folder.
// A settings file that is not a regular file, cannot be read or holds more
// than kMaxSettingsFileBytes (platform/bounded_file.h) is read as no settings
// (every read gives its default) and never written over. The path
// is built afresh on every call, so tests may move the program folder.
std::string settingsFilePath();

// A reader of the program's settings handed to a library of the program
// folder: the value of `key` in `section`, or `defaultValue`; the text
// stays valid until the reader's next call on the same thread.
using SettingsReader = const char* (*)(const char* section, const char* key, const char* defaultValue);

// Makes readSetting (and the reads built on it) ask `reader` rather than
// read the file. A library that links its own copy of this reader (the
// dialog library) is handed the program's when the program loads it
// (platform/library_loader.h), so the process reads the file once and every
// part of it sees the program's kept copy. Null: read the file again.
void readSettingsThrough(SettingsReader reader);

std::string readSetting(std::string_view section, std::string_view key, std::string_view defaultValue);
std::string readSettingVerbatim(std::string_view section, std::string_view key,
                                std::string_view defaultValue);
// The setting read as a number (a text that is no number gives 0), truncated
// toward zero.
int32_t readSettingInt(std::string_view section, std::string_view key, std::string_view defaultValue);
int32_t readSettingInt(std::string_view section, std::string_view key, int32_t defaultValue);
double readSettingNumber(std::string_view section, std::string_view key, std::string_view defaultValue);
bool writeSetting(std::string_view section, std::string_view key, std::string_view value);
bool removeSetting(std::string_view section, std::string_view key);
bool changeSettings(const std::vector<SettingChange>& changes);

// Whether the settings file is there but refused for its size: the program
// then runs on its defaults and says so once at start-up.
bool settingsFileTooLarge();

// Whether the settings file is there but is no regular file (a FIFO, a
// device or a link to one, a folder): it is never read nor written, and the
// program says so once at start-up as it does for one too large.
bool settingsFileNotRegular();

// How many writes and removals of any settings file this process has made:
// a reader that keeps a value may keep it while this stays the same.
uint64_t settingsWriteCount();

// How many times this process has read a settings file from disk: a file
// read or written is kept and read again only once it changed on disk.
uint64_t settingsFileReadCount();

}  // namespace pelvanto
