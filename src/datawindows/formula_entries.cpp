/*
 * Manages the two lists of a formula editor. available_ holds every field of the document's data
 * sources with its source number, and selected_ holds the formula's entries in order. Formula
 * items are joined by "||+||". An item containing "||S+D||" is kept whole in sqlItems_ and shown
 * as "SQLDATABASE|n" pointing at it, an item with "|" is a field, and any other item is a
 * constant. Fields moved between the lists remember their former place, and formulaText joins the
 * entries back together.
 */
#include "datawindows/formula_entries.h"

#include <algorithm>
#include <cmath>

#include "core/records.h"
#include "data/content_formulas.h"
#include "datawindows/data_binding_combos.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

constexpr std::string_view kItemSep = "||+||";
constexpr std::string_view kSqlSep = "||S+D||";

// An empty formula gives no items; otherwise every separator splits, so "a||+||b" gives {"a","b"}
// and a trailing separator gives a last empty item.
std::vector<std::string> splitItems(const std::string& formula) {
    std::vector<std::string> items;
    if (formula.empty()) return items;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = formula.find(kItemSep, start);
        items.push_back(formula.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return items;
        start = at + kItemSep.size();
    }
}

// The operators of an item as the window writes them after a value.
std::string operatorsOf(const std::string& item) {
    // Always begins with "@+" and the first operator; the "#+" part is added only when the last
    // "#+" lies after the last "@+".
    std::string ops = "@+" + formulaItemOperator(item, 0);
    const std::size_t op = item.rfind("@+");
    const std::size_t row = item.rfind("#+");
    if (row != std::string::npos && op != std::string::npos && row > op)
        ops += "#+" + formulaItemOperator(item, 1);
    return ops;
}

// A field entry's name (everything before its last "|") and source number.
std::string fieldNameOf(const std::string& text) { return text.substr(0, text.rfind('|')); }
// Reads the leading part after the last "|" and truncates it to an int; with no "|", npos + 1
// wraps to 0 and the whole text is read.
int fieldSourceOf(const std::string& text) {
    return truncToInt32(textToNumber(formulaItemHead(text.substr(text.rfind('|') + 1))));
}

}  // namespace

// Number 0 marks a constant and kSqlEntryNumber an SQL entry; any other number is a field.
FormulaEntryKind formulaEntryKind(const FormulaEntry& entry) {
    if (entry.number == 0) return FormulaEntryKind::Constant;
    if (entry.number == kSqlEntryNumber) return FormulaEntryKind::Sql;
    return FormulaEntryKind::Field;
}

// fillAvailable must run first, because readFormula takes the formula's fields out of available_
// and numbers them by their place there.
FormulaEditor::FormulaEditor(const LabelDocument& document, const std::string& formula)
    : document_(document) {
    fillAvailable();
    readFormula(formula);
}

// Sources count from 1. An available entry's number is its source number, whereas a selected
// field's number is its 1-based place in available_.
void FormulaEditor::fillAvailable() {
    available_.clear();
    for (std::size_t s = 1; s <= document_.dataSources.size(); ++s)
        for (const std::string& name : sourceFieldNames(document_, static_cast<int>(s)))
            available_.push_back({name, static_cast<int>(s)});
}

void FormulaEditor::readFormula(const std::string& formula) {
    for (const std::string& item : splitItems(formula)) {
        if (item.find(kSqlSep) != std::string::npos) {
            sqlItems_.push_back(item);
            selected_.push_back(
                {"SQLDATABASE|" + std::to_string(sqlItems_.size()) + operatorsOf(item), kSqlEntryNumber});
        } else if (item.find('|') == std::string::npos) {
            selected_.push_back({item, 0});
        } else {
            const std::string name = fieldNameOf(item);
            const int source = fieldSourceOf(item);
            // Only the first available field with this name is compared, and it is taken out only
            // if its source matches too. Otherwise the number stays one past the end (4 with three
            // fields available), so a later removal puts the field last.
            int number = static_cast<int>(available_.size()) + 1;
            const auto it = std::find_if(available_.begin(), available_.end(),
                                         [&](const FormulaEntry& e) { return e.text == name; });
            if (it != available_.end() && it->number == source) {
                number = static_cast<int>(it - available_.begin()) + 1;
                available_.erase(it);
            }
            selected_.push_back({item, number});
        }
    }
}

// A value below the tolerance or above the item count gives 0, meaning no item; otherwise it is
// rounded into 1..count. With two items, "SQLDATABASE|2" gives 2 and "SQLDATABASE|3" gives 0.
int FormulaEditor::sqlPosition(const FormulaEntry& entry) const {
    const std::string last = entry.text.substr(entry.text.rfind('|') + 1);
    const double position = textToNumber(formulaItemHead(last));
    if (position < kNumberTolerance || position > static_cast<double>(sqlItems_.size()) + kNumberTolerance)
        return 0;
    return std::clamp(static_cast<int>(std::lround(position)), 1, static_cast<int>(sqlItems_.size()));
}

std::string FormulaEditor::formulaText() const {
    std::string text;
    bool first = true;
    for (const FormulaEntry& entry : selected_) {
        std::string part = entry.text;
        if (formulaEntryKind(entry) == FormulaEntryKind::Sql) {
            const int position = sqlPosition(entry);
            // Entries without a valid item are dropped, and `first` keeps the separator off the
            // front even then.
            if (position == 0) continue;
            part = sqlItems_[position - 1];
        }
        text += (first ? "" : std::string(kItemSep)) + part;
        first = false;
    }
    return text;
}

void FormulaEditor::addField(int availableIndex, const std::string& op) {
    if (availableIndex < 0 || availableIndex >= static_cast<int>(available_.size())) return;
    const FormulaEntry field = available_[availableIndex];
    // Storing availableIndex + 1 lets removeField put the field back at the same place.
    selected_.push_back({field.text + "|" + std::to_string(field.number) + op, availableIndex + 1});
    available_.erase(available_.begin() + availableIndex);
}

// ops[i] belongs to the i-th available field; fields past the end of ops get "@+".
void FormulaEditor::addAllFields(const std::vector<std::string>& ops) {
    for (std::size_t i = 0; i < available_.size(); ++i)
        selected_.push_back({available_[i].text + "|" + std::to_string(available_[i].number) +
                                 (i < ops.size() ? ops[i] : std::string("@+")),
                             static_cast<int>(i) + 1});
    available_.clear();
}

void FormulaEditor::removeField(int selectedIndex) {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(selected_.size())) return;
    const FormulaEntry entry = selected_[selectedIndex];
    if (formulaEntryKind(entry) != FormulaEntryKind::Field) return;
    // The field goes back where it stood when it was added; past the list's
    // present end it goes last.
    const std::size_t at =
        std::min(static_cast<std::size_t>(std::max(entry.number - 1, 0)), available_.size());
    // The name and source come from the entry text. For example, an entry numbered 5 with two
    // fields left goes in at index 2, the end.
    available_.insert(available_.begin() + at, {fieldNameOf(entry.text), fieldSourceOf(entry.text)});
    selected_.erase(selected_.begin() + selectedIndex);
}

// Constants and SQL entries stay; available_ is rebuilt from the document and lists every field
// again.
void FormulaEditor::removeAllFields() {
    std::erase_if(selected_,
                  [](const FormulaEntry& e) { return formulaEntryKind(e) == FormulaEntryKind::Field; });
    fillAvailable();
}

void FormulaEditor::addConstant(const std::string& value, const std::string& op) {
    if (value.empty()) return;
    selected_.push_back({value + op, 0});
}

void FormulaEditor::removeConstant(int selectedIndex) {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(selected_.size())) return;
    if (formulaEntryKind(selected_[selectedIndex]) != FormulaEntryKind::Constant) return;
    selected_.erase(selected_.begin() + selectedIndex);
}

void FormulaEditor::addSqlItem(const std::string& connection, const std::string& query, const std::string& op,
                               const std::string& rowOp) {
    // The stored item is the connection, "||S+D||", the query and the operators; the entry points
    // at it by the new item count.
    sqlItems_.push_back(connection + std::string(kSqlSep) + query + op + rowOp);
    selected_.push_back({"SQLDATABASE|" + std::to_string(sqlItems_.size()) + op + rowOp, kSqlEntryNumber});
}

void FormulaEditor::removeSqlItem(int selectedIndex) {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(selected_.size())) return;
    const FormulaEntry entry = selected_[selectedIndex];
    if (formulaEntryKind(entry) != FormulaEntryKind::Sql) return;
    const int removed = sqlPosition(entry);
    if (removed == 0) return;
    sqlItems_.erase(sqlItems_.begin() + (removed - 1));
    selected_.erase(selected_.begin() + selectedIndex);
    // The other entries keep pointing at their own items.
    for (FormulaEntry& other : selected_) {
        if (formulaEntryKind(other) != FormulaEntryKind::Sql) continue;
        const std::size_t bar = other.text.rfind('|');
        const std::string last = other.text.substr(bar + 1);
        const int position = truncToInt32(textToNumber(formulaItemHead(last)));
        // Removing item 2 of 3, for example, turns "SQLDATABASE|3…" into "SQLDATABASE|2…" and
        // keeps what follows the number.
        if (position > removed)
            other.text = other.text.substr(0, bar + 1) + std::to_string(position - 1) +
                         last.substr(formulaItemHead(last).size());
    }
}

// Bad indexes and SQL entries without a valid item give an empty Shown. A constant shows its whole
// entry text, a field its name, and an SQL entry its connection and the formulaItemValue of its
// query part.
FormulaEditor::Shown FormulaEditor::shownEntry(int selectedIndex) const {
    Shown shown;
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(selected_.size())) return shown;
    const FormulaEntry& entry = selected_[selectedIndex];
    switch (formulaEntryKind(entry)) {
        case FormulaEntryKind::Constant:
            shown.constant = entry.text;
            break;
        case FormulaEntryKind::Field:
            shown.constant = fieldNameOf(entry.text);
            break;
        case FormulaEntryKind::Sql:
            if (const int position = sqlPosition(entry)) {
                const std::string& item = sqlItems_[position - 1];
                const std::size_t at = item.find(kSqlSep);
                shown.connection = item.substr(0, at);
                shown.query = formulaItemValue(item.substr(at + kSqlSep.size()));
            }
            break;
    }
    return shown;
}

}  // namespace pelvanto
