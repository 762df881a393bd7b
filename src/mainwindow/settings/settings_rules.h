#pragma once
// The rules of the system settings window, without widgets: the 22 keys in
// the order OK writes them, how a stored text is shown, what a control writes
// back and what "置默认值(D)" puts.
#include <optional>
#include <string>
#include <vector>

namespace pelvanto {

enum class SettingControl {
    Colour,        // a colour picker: the colour as a decimal number
    Check,         // a check box: "1" checked, "0" not
    Options,       // option buttons: the checked button's number; none checked writes nothing
    ComboFromOne,  // a combo box whose item i stands for the value i + 1
    Combo,         // a combo box whose item number is the value
    Text,          // an edit box: the text as typed
};

struct SettingRow {
    const char* section;
    const char* key;
    const char* defaultText;  // when the file lacks the key
    SettingControl control;
    int choices;            // option buttons or combo items
    const char* resetText;  // what "置默认值(D)" puts, as a stored text
};

// The 22 rows in the order in which OK writes them.
const std::vector<SettingRow>& systemSettingRows();

// What a control shows: a check state (0/1), a button or item number (-1:
// none), a colour, or a text.
struct SettingValue {
    long long number = -1;
    std::string text;
    bool operator==(const SettingValue&) const = default;
};

SettingValue shownSettingValue(const SettingRow& row, const std::string& stored);
// The text OK writes; nothing for option buttons with none checked.
std::optional<std::string> writtenSettingText(const SettingRow& row, const SettingValue& value);
SettingValue resetSettingValue(const SettingRow& row);

// Reads every row from the settings file (defaults for missing keys).
std::vector<SettingValue> loadSystemSettingsForm();
// OK: writes the rows in order in one write of the settings file (none when
// it holds them already), moves the current label to the design origin read
// back from the file (cut to whole numbers) and re-reads the settings. False
// when the settings file could not be written (nothing of it changed).
bool saveSystemSettings(const std::vector<SettingValue>& values);

// The texts are refused when they hold a line break, which the settings file
// cannot keep; the first such row, if any.
std::optional<std::size_t> firstUnstorableSetting(const std::vector<SettingValue>& values);

}  // namespace pelvanto
