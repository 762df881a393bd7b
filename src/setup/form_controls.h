#pragma once
// How a set-up window moves its form to and from its controls through a
// table of entries, each a control's name (`name`) and the form's member it
// shows (`field`): text boxes hold strings, check and option buttons bools.
#include <QAbstractButton>
#include <QWidget>

#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {

template <class Table, class Form>
void readTextBoxes(QWidget& window, const Table& table, Form& form) {
    for (const auto& e : table)
        if (auto* box = findControl<EditBox>(window, e.name)) form.*e.field = box->text().toStdString();
}

// A box that already shows its value is not written, so its cursor and
// mark stay.
template <class Table, class Form>
void showTextBoxes(QWidget& window, const Table& table, const Form& form) {
    for (const auto& e : table)
        if (auto* box = findControl<EditBox>(window, e.name);
            box && box->text().toStdString() != form.*e.field)
            box->setText(QString::fromStdString(form.*e.field));
}

template <class Table, class Form>
void readCheckButtons(QWidget& window, const Table& table, Form& form) {
    for (const auto& e : table)
        if (auto* b = findControl<QAbstractButton>(window, e.name)) form.*e.field = b->isChecked();
}

template <class Table, class Form>
void showCheckButtons(QWidget& window, const Table& table, const Form& form) {
    for (const auto& e : table)
        if (auto* b = findControl<QAbstractButton>(window, e.name)) b->setChecked(form.*e.field);
}

}  // namespace pelvanto
