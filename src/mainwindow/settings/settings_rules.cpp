/*
 * Keeps the system settings as a fixed table of rows and converts between the text each row stores
 * in the settings file and the value its control shows. loadSystemSettingsForm reads each row's
 * stored text, or its default, and turns it into a SettingValue through shownSettingValue.
 * saveSystemSettings goes the other way through writtenSettingText, gathers the changes into one
 * write, then moves the current label to the origin read back from the file and re-reads the
 * settings. Value vectors are parallel to systemSettingRows(): entry i belongs to row i, so the
 * table's order fixes both the order of writing and the meaning of each position.
 */
#include "mainwindow/settings/settings_rules.h"

#include "core/origin_move.h"
#include "core/program.h"
#include "core/program_settings.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"

namespace pelvanto {

const std::vector<SettingRow>& systemSettingRows() {
    using C = SettingControl;
    // Built once on first call and kept for the program's life. The window's row looks and every
    // value vector are matched to it by index, so inserting or reordering a row shifts all of
    // them. In every row the default text and the reset text are the same.
    static const std::vector<SettingRow> rows = {
        {"Systemset", "pagecolor", "8421504", C::Colour, 0, "8421504"},
        {"Systemset", "pageblco", "6316128", C::Colour, 0, "6316128"},
        {"Systemset", "pageline", "0", C::Check, 0, "0"},
        {"Systemset", "auxiline", "1", C::Options, 4, "1"},
        {"Systemset", "linecolor", "16711680", C::Colour, 0, "16711680"},
        {"Systemset", "pagelinauxtp", "3", C::ComboFromOne, 6, "3"},
        {"Systemset", "pagelinauxco", "16711824", C::Colour, 0, "16711824"},
        {"Systemset", "ruleunits", "1", C::Combo, 2, "1"},
        {"Systemset", "rulewimi", "-100", C::Text, 0, "-100"},
        {"Systemset", "rulehimi", "-100", C::Text, 0, "-100"},
        {"Systemset", "labelwist", "0", C::Text, 0, "0"},
        {"Systemset", "labelhist", "0", C::Text, 0, "0"},
        {"Editset", "dratodra", "0", C::Options, 2, "0"},
        {"Editset", "imageop", "0", C::Options, 2, "0"},
        {"Editset", "ondotim", "10", C::Text, 0, "10"},
        {"Editset", "clearopt", "1", C::Check, 0, "1"},
        {"Editset", "closeunre", "0", C::Check, 0, "0"},
        {"Verchk", "ynchk", "1", C::Check, 0, "1"},
        {"Shownew", "isshow", "0", C::Check, 0, "0"},
        {"Otherset", "saveback", "1", C::Check, 0, "1"},
        {"Otherset", "showdbfield", "1", C::Check, 0, "1"},
        {"Otherset", "language", "0", C::Combo, 3, "0"},
    };
    return rows;
}

namespace {

// The choice whose decimal text is `stored` exactly, or -1.
long long choiceOf(const std::string& stored, int choices, int offset) {
    // Whole decimal texts are compared, so leading zeros or spaces never match: with choices 6 and
    // offset 1, "3" gives 2, while "03" or "7" gives -1.
    for (int i = 0; i < choices; ++i)
        if (stored == std::to_string(i + offset)) return i;
    return -1;
}

}  // namespace

SettingValue shownSettingValue(const SettingRow& row, const std::string& stored) {
    SettingValue v;
    switch (row.control) {
        case SettingControl::Colour:
            v.number = static_cast<long long>(textToNumber(stored));
            break;
        case SettingControl::Check:
            // Only the exact text "1" checks the box; any other text, such as "true" or " 1",
            // shows it unchecked.
            v.number = stored == "1" ? 1 : 0;
            break;
        case SettingControl::Options:
        case SettingControl::Combo:
            // A stored text that matches no choice leaves number at -1, which the window shows as
            // no button checked and no item chosen.
            v.number = choiceOf(stored, row.choices, 0);
            break;
        case SettingControl::ComboFromOne:
            // Item i stands for stored value i + 1, so a stored "3" shows item 2.
            v.number = choiceOf(stored, row.choices, 1);
            break;
        case SettingControl::Text:
            // Text rows leave number at its default of -1; only the text field carries their
            // value.
            v.text = stored;
            break;
    }
    return v;
}

std::optional<std::string> writtenSettingText(const SettingRow& row, const SettingValue& value) {
    switch (row.control) {
        case SettingControl::Colour:
            return std::to_string(value.number);
        case SettingControl::Check:
            // Any number other than 1 writes "0", including -1.
            return value.number == 1 ? "1" : "0";
        case SettingControl::Options:
            // With no button checked no text is produced, so the key keeps whatever the file
            // already holds.
            if (value.number < 0) return std::nullopt;
            return std::to_string(value.number);
        case SettingControl::Combo:
            return std::to_string(value.number);
        case SettingControl::ComboFromOne:
            // The inverse of shownSettingValue's offset: item 2 writes "3".
            return std::to_string(value.number + 1);
        case SettingControl::Text:
            return value.text;
    }
    // Reached only when control holds a value outside the listed enumerators.
    return std::nullopt;
}

// Reset runs the reset text through the same conversion as a stored text, as if the file held it.
SettingValue resetSettingValue(const SettingRow& row) { return shownSettingValue(row, row.resetText); }

std::vector<SettingValue> loadSystemSettingsForm() {
    std::vector<SettingValue> values;
    for (const SettingRow& row : systemSettingRows())
        values.push_back(shownSettingValue(row, readSetting(row.section, row.key, row.defaultText)));
    return values;
}

std::optional<std::size_t> firstUnstorableSetting(const std::vector<SettingValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].text.find_first_of("\r\n") != std::string::npos) return i;
    return std::nullopt;
}

bool saveSystemSettings(const std::vector<SettingValue>& values) {
    const auto& rows = systemSettingRows();
    // The rows in their order, in one write of the settings file (none when
    // the file holds them all already).
    std::vector<SettingChange> changes;
    // Stops at the shorter of the two vectors, so rows beyond a short values vector are not
    // written; rows whose writtenSettingText gives nothing are skipped.
    for (std::size_t i = 0; i < rows.size() && i < values.size(); ++i)
        if (auto text = writtenSettingText(rows[i], values[i]))
            changes.push_back({rows[i].section, rows[i].key, std::move(*text)});
    const bool saved = changeSettings(changes);
    const auto whole = [](const char* key, const char* fallback) {
        return textToInt(readSetting("Systemset", key, fallback));
    };
    // The origin comes from the file rather than from values, so even after a failed write the
    // label is moved, to the origin the file still holds.
    moveObjectsToOrigin(program().currentDocument, whole("labelwist", "0"), whole("labelhist", "0"),
                        whole("rulewimi", "-100"), whole("rulehimi", "-100"));
    // Done last, so the settings held in memory follow the file after the write and the move.
    readSystemSettings();
    return saved;
}

}  // namespace pelvanto
