#pragma once
// What the formula data window edits, without the window: the available
// fields of the label's sources, the selected entries in formula order and
// the SQL items, and the formula text rebuilt from them after every change.
//
// A selected entry is a constant ("value@+op", number 0), a field
// ("name|source@+op", number = its place in the available list when it was
// added) or an SQL entry ("SQLDATABASE|k@+op[#+rowop]", number 99999999,
// k the 1-based position of its full text in the SQL items).
#include <string>
#include <vector>

namespace pelvanto {

struct LabelDocument;

inline constexpr int kSqlEntryNumber = 99999999;

struct FormulaEntry {
    std::string text;
    int number = 0;
    bool operator==(const FormulaEntry&) const = default;
};

enum class FormulaEntryKind { Constant, Field, Sql };
FormulaEntryKind formulaEntryKind(const FormulaEntry& entry);

class FormulaEditor {
  public:
    // Every field of every data source of `document` (empty names skipped),
    // numbered by source; then the formula read into the lists.
    FormulaEditor(const LabelDocument& document, const std::string& formula);

    const std::vector<FormulaEntry>& available() const { return available_; }
    const std::vector<FormulaEntry>& selected() const { return selected_; }
    const std::vector<std::string>& sqlItems() const { return sqlItems_; }
    // The formula text of the selected entries.
    std::string formulaText() const;

    // `op` is the whole answer of the operator question ("@+" and the typed
    // operator); `rowOp` likewise with "#+".
    void addField(int availableIndex, const std::string& op);
    void addAllFields(const std::vector<std::string>& ops);  // one answer per available field
    void removeField(int selectedIndex);
    void removeAllFields();
    void addConstant(const std::string& value, const std::string& op);
    void removeConstant(int selectedIndex);
    void addSqlItem(const std::string& connection, const std::string& query, const std::string& op,
                    const std::string& rowOp);
    void removeSqlItem(int selectedIndex);

    // The 1-based SQL position of an SQL entry, 0 when it points at no item.
    int sqlPosition(const FormulaEntry& entry) const;
    // What the window shows for a selected entry: the constant or field box
    // text, or the connection and query of an SQL entry.
    struct Shown {
        std::string constant, connection, query;
    };
    Shown shownEntry(int selectedIndex) const;

  private:
    void fillAvailable();
    void readFormula(const std::string& formula);

    const LabelDocument& document_;
    std::vector<FormulaEntry> available_;
    std::vector<FormulaEntry> selected_;
    std::vector<std::string> sqlItems_;
};

}  // namespace pelvanto
