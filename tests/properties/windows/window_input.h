#pragma once
// The window tests' input as the user makes it: a visit of an edit box and
// a list choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <string>

#include "properties/windows/property_window.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto::test {

// Focus in, type, Enter, leave.
inline void visit(EditBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    box->clear();
    box->typeText(text);
    QTest::keyClick(box, Qt::Key_Return);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

inline void visit(PropertyWindow& w, const std::string& name, const QString& text) {
    EditBox* box = w.control<EditBox>(name);
    ASSERT_NE(box, nullptr) << name;
    visit(box, text);
}

inline void choose(PropertyWindow& w, const std::string& name, int index) {
    auto* list = w.control<ComboBox>(name);
    ASSERT_NE(list, nullptr) << name;
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace pelvanto::test
