// The object list combo box's model: it follows the program's list row by
// row, so the combo box hears only of the rows an edit changed.
#include "mainwindow/object_list_model.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <numeric>
#include <string>

namespace pelvanto {
namespace {

// Every item gets the same data value, so two lists built here differ only in their texts.
std::vector<ObjectListItem> entries(std::initializer_list<const char*> texts) {
    std::vector<ObjectListItem> items;
    for (const char* t : texts) items.push_back({t, 10010000});
    return items;
}

// Each expected value is {first, oldLast, newLast}. first is the length of the common head. Each
// last is that list's size minus one minus the common tail, with the tail counted only past the
// head. A last below first means an empty range. For "new on top", b,c against a,b,c has no head
// and a tail of 2, so oldLast is 2-1-2 = -1 and newLast is 3-1-2 = 0: one row inserted.
TEST(ObjectListModel, ChangedRowsAreThoseBetweenTheCommonEnds) {
    struct Case {
        const char* name;
        std::vector<ObjectListItem> before, after;
        ListChange expected;
    };
    const Case cases[] = {
        {"equal", entries({"a", "b", "c"}), entries({"a", "b", "c"}), {3, 2, 2}},
        {"one renamed", entries({"a", "b", "c"}), entries({"a", "x", "c"}), {1, 1, 1}},
        {"new on top", entries({"b", "c"}), entries({"a", "b", "c"}), {0, -1, 0}},
        {"last removed", entries({"a", "b", "c"}), entries({"a", "b"}), {2, 2, 1}},
        {"all new", entries({"a", "b"}), entries({"x", "y", "z"}), {0, 1, 2}},
        {"from empty", {}, entries({"a"}), {0, -1, 0}},
    };
    // The case name tags each failure, so a wrong end shows which case it came from.
    for (const Case& c : cases) {
        const ListChange got = changedRows(c.before, c.after);
        EXPECT_EQ(got.first, c.expected.first) << c.name;
        EXPECT_EQ(got.oldLast, c.expected.oldLast) << c.name;
        EXPECT_EQ(got.newLast, c.expected.newLast) << c.name;
    }
}

// The combo box is the model's parent and deletes it when the test ends.
TEST(ObjectListModel, TheComboHearsOnlyOfChangedRows) {
    QComboBox combo;
    auto* model = new ObjectListComboModel(&combo);
    combo.setModel(model);
    std::vector<ObjectListItem> list;
    for (int i = 0; i < 1000; ++i) list.push_back({"o" + std::to_string(i), 10050000});
    model->follow(list);
    ASSERT_EQ(combo.count(), 1000);

    // The spies start after the first fill, so they count only the edits below, and their counts
    // add up across the steps.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    model->follow(list);  // an edit that leaves the list alone
    EXPECT_EQ(changed.count() + inserted.count() + removed.count() + reset.count(), 0);

    list[500].text = "renamed";
    model->follow(list);
    ASSERT_EQ(changed.count(), 1);
    // dataChanged carries the top-left and bottom-right index, so both on row 500 means that one
    // row was changed.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 500);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 500);
    EXPECT_EQ(combo.itemText(500), "renamed");

    list.insert(list.begin(), {"newest", 10090000});
    model->follow(list);
    ASSERT_EQ(inserted.count(), 1);
    // rowsInserted carries the parent, the first row and the last row, so 0 and 0 is one row at
    // the top; the item's data value becomes the combo box's item data.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 0);
    EXPECT_EQ(combo.itemText(0), "newest");
    EXPECT_EQ(combo.itemData(0).toInt(), 10090000);

    // After the insert, rows 10 to 19 of the 1001 are erased. This must arrive as one rowsRemoved
    // for 10 through 19, with no reset.
    list.erase(list.begin() + 10, list.begin() + 20);
    model->follow(list);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 10);
    EXPECT_EQ(removed[0][2].toInt(), 19);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(combo.count(), static_cast<int>(list.size()));
    for (int i = 0; i < combo.count(); ++i)
        ASSERT_EQ(combo.itemText(i).toStdString(), list[static_cast<size_t>(i)].text) << i;
}

// A removal told with the list is mirrored as the rows it took out, block by
// block, where the rows shown agree with it; any other is followed by
// comparing the lists.
TEST(ObjectListModel, ATakenOutRowIsAllTheComboHearsOf) {
    std::vector<ObjectListItem> shown;
    for (int i = 0; i < 100; ++i) shown.push_back({"o" + std::to_string(i), 10050000});
    // spoil changes the removal after the list has been cut, so the model is told something that
    // disagrees with the list it is given.
    struct Case {
        const char* name;
        std::vector<int> rows;
        std::function<void(ObjectListRemoval&)> spoil;
        int removedSignals;  // -1: followed by comparing
    };
    // "blocks apart" takes out 3 to 5, 50, and 98 to 99: three runs of neighbouring rows, so three
    // rowsRemoved signals. "every row" is a single run.
    const Case cases[] = {
        {"one row", {40}, nullptr, 1},
        {"the top row", {0}, nullptr, 1},
        {"the bottom row", {99}, nullptr, 1},
        {"blocks apart", {3, 4, 5, 50, 98, 99}, nullptr, 3},
        {"every row",
         [] {
             std::vector<int> all(100);
             std::iota(all.begin(), all.end(), 0);
             return all;
         }(),
         nullptr, 1},
        {"more blocks than it takes out one by one", {1, 3, 5, 7, 9, 11, 13, 15, 17}, nullptr, -1},
        {"an entry other than the one shown",
         {40},
         [](ObjectListRemoval& r) { r.entries[0].text = "x"; },
         -1},
        {"a row outside the list", {40}, [](ObjectListRemoval& r) { r.rows[0] = 100; }, -1},
        {"rows out of order", {41, 40}, nullptr, -1},
    };
    for (const Case& c : cases) {
        QComboBox combo;
        auto* model = new ObjectListComboModel(&combo);
        combo.setModel(model);
        model->follow(shown);
        std::vector<ObjectListItem> list = shown;
        ObjectListRemoval removal;
        removal.rows = c.rows;
        for (const int row : c.rows) removal.entries.push_back(shown[static_cast<size_t>(row)]);
        // The list is cut from the highest row down, so each erase leaves the lower rows in place.
        // The removal's entries keep the given order, so rows {41, 40} list 41 first.
        std::vector<int> taken = c.rows;
        std::sort(taken.begin(), taken.end());
        for (auto r = taken.rbegin(); r != taken.rend(); ++r) list.erase(list.begin() + *r);
        if (c.spoil) c.spoil(removal);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        model->follow(list, removal);
        // Cases followed by comparing have no signal count checked. Every case must still end with
        // the combo box showing exactly the list's texts.
        if (c.removedSignals >= 0) {
            EXPECT_EQ(changed.count(), 0) << c.name;
            EXPECT_EQ(removed.count(), c.removedSignals) << c.name;
        }
        ASSERT_EQ(combo.count(), static_cast<int>(list.size())) << c.name;
        for (int i = 0; i < combo.count(); ++i)
            ASSERT_EQ(combo.itemText(i).toStdString(), list[static_cast<size_t>(i)].text) << c.name << i;
    }
}

}  // namespace
}  // namespace pelvanto
