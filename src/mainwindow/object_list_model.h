#pragma once
// The object list combo box's model: a copy of program().objectList that
// follows it row by row. Each update compares the new list with the rows
// shown and tells the view only about the rows that differ, so an edit that
// leaves the list alone costs the combo box nothing and one new object costs
// it one row, however many objects the label holds.
#include <QAbstractListModel>
#include <vector>

#include "core/object_list.h"
#include "core/program.h"

namespace pelvanto {

class ObjectListComboModel final : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The entry's text (display and edit roles) and its type code (user role,
    // as QComboBox::addItem stores item data).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Takes over the items of the list, announcing only what changed.
    void follow(const std::vector<ObjectListItem>& items);
    // As follow, for a list that `removal` says was the one shown but for
    // the rows it took out: the view is told of those rows only, where the
    // rows shown agree with that.
    void follow(const std::vector<ObjectListItem>& items, const ObjectListRemoval& removal);

  private:
    bool takesOut(const std::vector<ObjectListItem>& items, const ObjectListRemoval& removal) const;

    std::vector<ObjectListItem> rows_;
};

// The rows in which two lists differ, as the view is told of them: the rows
// before `first` and after `oldLast` / `newLast` are the same in both lists.
// With an empty result (first > oldLast and first > newLast) the lists are
// equal.
struct ListChange {
    int first = 0;
    int oldLast = -1;  // last differing row of the old list
    int newLast = -1;  // last differing row of the new list
};
ListChange changedRows(const std::vector<ObjectListItem>& before, const std::vector<ObjectListItem>& after);

}  // namespace pelvanto
