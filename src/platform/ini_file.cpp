#include "platform/ini_file.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/bounded_file.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "platform/whole_file.h"

namespace pelvanto {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

// The name of a section line "[name]", or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const auto close = line.find(']');
    return trim(line.substr(0, close));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view trimmed = trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const auto eq = trimmed.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    KeyLine k{trim(trimmed.substr(0, eq)), trim(trimmed.substr(eq + 1))};
    if (k.key.empty()) return std::nullopt;
    return k;
}

// The file as lines, each kept exactly as written (without its "\n").
struct IniLines {
    std::vector<std::string> lines;
    // The first line of each section, by its name in small letters: a read
    // looks at its own section only, however many the file holds.
    std::unordered_map<std::string, std::size_t> firstSectionLine;
    // The line of each key in the first section of its name, by
    // keyIndexName: a read goes straight to its line.
    std::unordered_map<std::string, std::size_t> firstKeyLine;
    bool bom = false;          // a UTF-8 byte-order mark, kept when saving
    bool crlf = false;         // the file's own line ending, kept for new lines
    bool finalNewline = true;  // whether the last line ended with one
};

// Section and key names in small letters, "\n" between them (never part of
// a name).
std::string keyIndexName(std::string_view section, std::string_view key) {
    return lowered(section) + '\n' + lowered(key);
}

// Finds the first line of each section and of each key in it.
void indexLines(IniLines& ini) {
    ini.firstSectionLine.clear();
    ini.firstKeyLine.clear();
    std::string section;          // the current section's name, in small letters
    bool firstOfItsName = false;  // the first section of that name (the one reads use)
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const std::string_view line = ini.lines[i];
        if (const auto name = sectionName(line)) {
            section = lowered(*name);
            firstOfItsName = ini.firstSectionLine.try_emplace(section, i).second;
        } else if (firstOfItsName) {
            if (const auto k = keyLine(line)) ini.firstKeyLine.try_emplace(keyIndexName(section, k->key), i);
        }
    }
}

IniLines parse(std::string_view text) {
    IniLines ini;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        ini.bom = true;
        text.remove_prefix(3);
    }
    ini.finalNewline = text.empty() || text.back() == '\n';
    std::size_t crlfLines = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') ++crlfLines;
        ini.lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    ini.crlf = crlfLines > 0 && crlfLines * 2 >= ini.lines.size();
    indexLines(ini);
    return ini;
}

// What identifies one state of a file: a write replaces the file (a new
// inode) and changes its times.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;
    long long changed = 0;
    bool operator==(const FileStamp&) const = default;
};

std::atomic<uint64_t>& writeCount() {
    static std::atomic<uint64_t> count{0};
    return count;
}

std::atomic<uint64_t>& readCount() {
    static std::atomic<uint64_t> count{0};
    return count;
}

// The settings file last read or written, kept while it stays as it was:
// the program reads its settings key by key, and each read would otherwise
// open and split the file again. Whether it stays as it was is seen from its
// stamp, one stat a read: a write through a temporary file gives it a new
// inode, a write in place new change times (and mostly a new size).
struct CachedFile {
    std::string path;
    FileStamp stamp;
    std::shared_ptr<const IniLines> lines;
};

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

CachedFile& cachedFile() {
    static CachedFile c;
    return c;
}

FileStamp stampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size,
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
            static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

constexpr long long kNanosecondsPerSecond = 1000000000LL;

long long nowNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

// A file's times are the clock's coarse tick (milliseconds) or, where the
// file system keeps whole seconds, up to two seconds behind the change: a
// file changed this recently may change again without new times or size,
// so it is kept only once its change lies further back than that.
bool changeSettledBefore(const FileStamp& stamp, long long time) {
    const bool wholeSeconds = stamp.changed % kNanosecondsPerSecond == 0;
    const long long settle = wholeSeconds ? 3 * kNanosecondsPerSecond : kNanosecondsPerSecond / 10;
    return stamp.changed + settle <= time;
}

void keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<const IniLines> lines) {
    std::lock_guard lock(cacheMutex());
    cachedFile() = {path, stamp, std::move(lines)};
}

std::shared_ptr<const IniLines> load(const std::string& path, bool& exists) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
        exists = false;
        static const auto none = std::make_shared<const IniLines>();
        return none;
    }
    if (S_ISREG(st.st_mode)) {
        std::lock_guard lock(cacheMutex());
        const CachedFile& c = cachedFile();
        if (c.lines && c.path == path && c.stamp == stampOf(st)) {
            exists = true;
            return c.lines;
        }
    }
    const long long readAt = nowNanoseconds();
    // Only a regular file within the bound is read; anything else is read as
    // no settings at all and never written over.
    BoundedRead file = readBoundedFile(path, kMaxSettingsFileBytes);
    ++readCount();
    exists = file.status != BoundedReadStatus::Missing;
    if (file.status == BoundedReadStatus::Missing) return std::make_shared<const IniLines>();
    if (file.status != BoundedReadStatus::Read) return nullptr;
    auto lines = std::make_shared<const IniLines>(parse(file.bytes));
    // Kept only when the file did not change while it was read, nor just before.
    if (file.steady && changeSettledBefore(stampOf(file.info), readAt)) keep(path, stampOf(file.info), lines);
    return lines;
}

// Where a section starts and ends (line indices; `end` is one past its last
// line) and where its key lies.
struct Location {
    std::optional<std::size_t> sectionLine;
    std::size_t sectionEnd = 0;
    std::optional<std::size_t> keyLine;
};

Location locate(const IniLines& ini, std::string_view section, std::string_view key) {
    Location at;
    const auto first = ini.firstSectionLine.find(lowered(section));
    if (first == ini.firstSectionLine.end()) return at;
    at.sectionLine = first->second;
    at.sectionEnd = first->second + 1;
    for (std::size_t i = first->second + 1; i < ini.lines.size(); ++i) {
        if (sectionName(ini.lines[i])) break;  // the end of the section found
        at.sectionEnd = i + 1;
        if (!at.keyLine) {
            if (const auto k = keyLine(ini.lines[i]); k && sameName(k->key, key)) at.keyLine = i;
        }
    }
    return at;
}

std::mutex& writeMutex() {
    static std::mutex m;
    return m;
}

// The file's text: lines keep their own "\r"; new lines got one when the
// file uses CRLF.
std::string textOf(const IniLines& ini) {
    std::string text = ini.bom ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        text += ini.lines[i];
        if (i + 1 < ini.lines.size() || ini.finalNewline) text += '\n';
    }
    return text;
}

// Settings files are often links into a folder of the user's own files:
// the settings are written where the link points, as they were read.
// The file written is kept as it was written: the stamp read right after the
// write is that of our own text unless its size says otherwise.
bool save(const std::string& path, const std::string& text, IniLines written) {
    if (!writeWholeFile(path, text, LinkAtTarget::WriteThrough)) return false;
    ++writeCount();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::size_t>(st.st_size) == text.size()) {
        indexLines(written);
        keep(path, stampOf(st), std::make_shared<const IniLines>(std::move(written)));
    }
    return true;
}

// The last line, which had no line end, gets the file's own; one that
// already ends in "\r" keeps it as it is.
void endLastLine(IniLines& ini, const std::string& cr) {
    if (ini.lines.back().empty() || ini.lines.back().back() != '\r') ini.lines.back() += cr;
    ini.finalNewline = true;
}

bool validNames(std::string_view section, std::string_view key) {
    section = trim(section);
    key = trim(key);
    if (section.empty() || key.empty()) return false;
    if (hasLineBreak(section) || hasLineBreak(key)) return false;
    if (section.find(']') != std::string_view::npos) return false;
    if (key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[') return false;
    return true;
}

void storeKey(IniLines& ini, std::string_view section, std::string_view key, std::string_view value) {
    const Location at = locate(ini, section, key);
    const std::string cr = ini.crlf ? "\r" : "";
    if (at.keyLine) {
        std::string& line = ini.lines[*at.keyLine];
        const std::string keptKey(keyLine(line)->key);  // the spelling already in the file
        const bool hadCr = !line.empty() && line.back() == '\r';
        line = keptKey + "=" + std::string(value) + (hadCr ? "\r" : "");
    } else {
        const std::string newLine = std::string(key) + "=" + std::string(value) + cr;
        if (at.sectionLine) {
            // After the section's last non-blank line, so blank separators stay.
            std::size_t insertAt = at.sectionEnd;
            while (insertAt > *at.sectionLine + 1 && trim(ini.lines[insertAt - 1]).empty()) --insertAt;
            ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
        } else {
            if (!ini.finalNewline && !ini.lines.empty()) endLastLine(ini, cr);
            ini.lines.push_back("[" + std::string(section) + "]" + cr);
            ini.lines.push_back(newLine);
        }
    }
    if (!ini.finalNewline) endLastLine(ini, cr);
}

void removeKey(IniLines& ini, std::string_view section, std::string_view key) {
    const Location at = locate(ini, section, key);
    if (at.keyLine) ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(*at.keyLine));
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::optional<std::string> IniFile::storedLine(std::string_view section, std::string_view key) const {
    bool exists = false;
    const auto ini = load(path_, exists);
    if (!ini) return std::nullopt;
    const auto at = ini->firstKeyLine.find(keyIndexName(trim(section), trim(key)));
    if (at == ini->firstKeyLine.end()) return std::nullopt;
    return ini->lines[at->second];
}

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const {
    const auto line = storedLine(section, key);
    if (!line) return std::string(defaultValue);
    std::string_view value = keyLine(*line)->value;
    // A value in matching quotes is read without them, as profile files do.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string IniFile::readVerbatim(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const {
    const auto line = storedLine(section, key);
    if (!line) return std::string(defaultValue);
    std::string_view value = std::string_view(*line).substr(line->find('=') + 1);
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    return std::string(value);
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) const {
    return change({{std::string(section), std::string(key), std::string(value)}});
}

bool IniFile::remove(std::string_view section, std::string_view key) const {
    return change({{std::string(section), std::string(key), std::nullopt}});
}

bool IniFile::change(const std::vector<SettingChange>& changes) const {
    for (const SettingChange& c : changes)
        if (c.value && (hasLineBreak(*c.value) || !validNames(c.section, c.key))) return false;
    std::lock_guard lock(writeMutex());
    bool exists = false;
    const auto loaded = load(path_, exists);
    if (!loaded) return false;
    IniLines ini = *loaded;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i > 0) indexLines(ini);  // the lines moved
        const SettingChange& c = changes[i];
        if (c.value)
            storeKey(ini, trim(c.section), trim(c.key), *c.value);
        else
            removeKey(ini, trim(c.section), trim(c.key));
    }
    const std::string text = textOf(ini);
    // Nothing to write when the file holds every change already.
    if (exists && text == textOf(*loaded)) return true;
    if (!exists && ini.lines.empty()) return true;
    return save(path_, text, std::move(ini));
}

std::string settingsFilePath() { return programFilePath("Pvsystem.ini"); }

std::string readSettingVerbatim(std::string_view section, std::string_view key,
                                std::string_view defaultValue) {
    return IniFile(settingsFilePath()).readVerbatim(section, key, defaultValue);
}

namespace {

std::atomic<SettingsReader>& programReader() {
    static std::atomic<SettingsReader> reader{nullptr};
    return reader;
}

}  // namespace

void readSettingsThrough(SettingsReader reader) { programReader().store(reader); }

std::string readSetting(std::string_view section, std::string_view key, std::string_view defaultValue) {
    if (const SettingsReader reader = programReader().load()) {
        const std::string s(section), k(key), d(defaultValue);
        const char* value = reader(s.c_str(), k.c_str(), d.c_str());
        return value ? std::string(value) : d;
    }
    return IniFile(settingsFilePath()).read(section, key, defaultValue);
}

int32_t readSettingInt(std::string_view section, std::string_view key, std::string_view defaultValue) {
    return textToInt(readSetting(section, key, defaultValue));
}

int32_t readSettingInt(std::string_view section, std::string_view key, int32_t defaultValue) {
    return textToInt(readSetting(section, key, std::to_string(defaultValue)));
}

double readSettingNumber(std::string_view section, std::string_view key, std::string_view defaultValue) {
    return textToNumber(readSetting(section, key, defaultValue));
}

bool writeSetting(std::string_view section, std::string_view key, std::string_view value) {
    return IniFile(settingsFilePath()).write(section, key, value);
}

bool removeSetting(std::string_view section, std::string_view key) {
    return IniFile(settingsFilePath()).remove(section, key);
}

bool changeSettings(const std::vector<SettingChange>& changes) {
    return IniFile(settingsFilePath()).change(changes);
}

bool settingsFileTooLarge() {
    struct stat st {};
    return ::stat(settingsFilePath().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileBytes;
}

bool settingsFileNotRegular() {
    // Followed as a read follows it: a link to a regular file is read.
    struct stat st {};
    return ::stat(settingsFilePath().c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

uint64_t settingsWriteCount() { return writeCount().load(); }

uint64_t settingsFileReadCount() { return readCount().load(); }

}  // namespace pelvanto
