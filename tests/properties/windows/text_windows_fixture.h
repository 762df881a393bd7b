#pragma once
// What the paragraph and text window tests share: the property window
// fixture with a current record and two data sources, and the checks of
// shown texts, usable controls and caption colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/program.h"
#include "platform/prompts.h"
#include "properties/windows/open_property_window.h"
#include "properties/windows/property_window.h"
#include "property_window_fixture.h"
#include "window_input.h"
#include "windows/combo_box.h"
#include "windows/control_colours.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto::test {

inline QString shown(PropertyWindow& w, const std::string& name) {
    auto* box = w.control<QLineEdit>(name);
    return box ? box->text() : QString("<none: %1>").arg(QString::fromStdString(name));
}

inline bool enabled(PropertyWindow& w, const std::string& name) {
    QWidget* c = w.control(name);
    return c && c->isEnabled();
}

// A caption's text colour (0x00BBGGRR): black in use, grey out of use.
inline uint32_t textColourOf(const QWidget& caption) {
    return bgrColourOf(caption.palette().color(QPalette::WindowText));
}

// Confirms the data-processing window with a length rule of `length`
// ("2|length"), or the formula window with `formula`, whichever is open.
inline void confirmRuleOrFormula(QWidget& window, const QString& length, const QString& formula) {
    if (auto* formulaBox = findControl<QLineEdit>(window, "公式编辑编辑框1")) {
        formulaBox->setText(formula);
    } else {
        findControl<QComboBox>(window, "组合框1")->setCurrentIndex(2);
        findControl<QLineEdit>(window, "编辑框2")->setText(length);
    }
    static_cast<QDialog&>(window).accept();
}

// T is the record kind of the window under test: its current object is the
// first of the document's list; the label has the sources "goods" (name,
// price) and "codes" (code).
template <class T>
class TextWindows : public PropertyWindowTest {
  protected:
    void SetUp() override {
        PropertyWindowTest::SetUp();
        for (const char* fields : {"name,price", "code"}) {
            DataSourceObject s;
            s.name = fields[0] == 'n' ? "goods" : "codes";
            s.fieldNames = fields;
            program().currentDocument.dataSources.push_back(s);
        }
    }
    void start(T r) {
        addCurrent(objectList<T>(program().currentDocument), r);
        program().defaultsFor<T>() = r;
    }
    T& current() { return objectList<T>(program().currentDocument)[0]; }
};

}  // namespace pelvanto::test
