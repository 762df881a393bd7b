/*
 * A harness for the property panel tests. Dock resets the program, lays out a window with a
 * viewport, a scrolling area, a vertical scroll bar and a line edit standing in for the design
 * canvas, routes document changes and panel host callbacks into counters the tests read, and
 * installs the panel on those widgets; its destructor uninstalls the panel and resets the program
 * again. selectNew puts a selected object into the current document and that kind's defaults and
 * makes it current, so it runs before showPropertyPanelForType shows its page. Tests drive boxes
 * with type and choose and count commits with undoSteps.
 */
#pragma once
// The property panel installed on a stand-in for the main window's dock,
// with a line edit taking the focus as the design canvas would, and an
// object selected as the canvas selects it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/program.h"
#include "core/records.h"
#include "properties/panel_host.h"
#include "properties/panel_page.h"
#include "properties/property_panel.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"

namespace pelvanto::test {

struct Dock {
    QWidget window;
    QWidget* viewport = new QWidget(&window);
    QWidget* scrolling = new QWidget(viewport);
    QScrollBar* scrollBar = new QScrollBar(Qt::Vertical, &window);
    QLineEdit* canvas = new QLineEdit(&window);  // takes the focus as the design canvas would
    int redraws = 0;
    std::vector<std::pair<int, int>> nudges;

    Dock() {
        resetProgram();
        window.resize(240, 400);
        viewport->setGeometry(0, 0, 208, 337);
        scrolling->setGeometry(0, 0, 208, 337);
        scrollBar->setGeometry(210, 0, 16, 337);
        canvas->setGeometry(0, 380, 50, 16);
        Program& p = program();
        // Adds one for each change that touches the drawing and zero for any other, so redraws
        // counts redrawing changes, not all changes.
        addChangeListener([this](const DocumentChange& c) { redraws += c.touches(Changed::Drawing); });
        p.hooks.focusDesignCanvas = [this] { canvas->setFocus(); };
        for (int i = 0; i < 13; ++i) p.propertyPageState.pageTypeCaption[i] = "kind" + std::to_string(i);
        panelHost() = {};
        // Label millimetres map to screen units by a factor of 100 on both axes, so moving a left
        // edge from 10 to 12.3 mm nudges by 230.
        panelHost().labelXToScreen = [](double x) { return x * 100; };
        panelHost().labelYToScreen = [](double y) { return y * 100; };
        panelHost().nudgeSelection = [this](int dx, int dy) { nudges.emplace_back(dx, dy); };
        installPropertyPanel(*scrolling, *viewport, *scrollBar);
        window.show();
        window.activateWindow();
        // The window is made active before any test moves the focus or sends keys to its boxes.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~Dock() {
        uninstallPropertyPanel();
        resetProgram();
    }
    PanelPage& page(int n) { return *propertyPanel()->page(n); }
    int undoSteps() const { return static_cast<int>(program().undoHistory.size()); }

    // Types into a box as the user does: focus, text, Enter.
    void type(EditBox* box, const QString& text, bool enterTwice = false) {
        ASSERT_TRUE(box);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        if (enterTwice) QTest::keyClick(box, Qt::Key_Return);
        // Handing the focus back to the canvas ends the box's editing as leaving it would; the
        // optional second Enter comes first, while the box still holds the focus.
        canvas->setFocus();
    }
    void choose(ComboBox* list, int index) {
        ASSERT_TRUE(list);
        list->setCurrentIndex(index);
        // Setting the index alone is not the user's choice; emitting chosen runs the panel's
        // handler with that index.
        emit list->chosen(index);
    }
};

template <class T>
T& selectNew(float x1, float y1, float x2, float y2) {
    Program& p = program();
    auto& list = objectList<T>(p.currentDocument);
    T object{};
    object.name = "obj1";
    object.x1 = x1, object.y1 = y1, object.x2 = x2, object.y2 = y2;
    // Width and height are absolute, so corners given right-to-left, such as x 30 to 10, still
    // give a width of 20.
    object.width = std::abs(x2 - x1), object.height = std::abs(y2 - y1);
    object.selected = true;
    if constexpr (requires { object.lineWidth; }) object.lineWidth = 40;
    if constexpr (requires { object.fillPattern; }) object.fillPattern = 1;
    list.push_back(object);
    p.defaultsFor<T>() = object;
    // Index 1 is set on every call, whatever the list's length.
    p.currentObjectIndex = 1;
    p.objectSelected = 1;
    p.currentObjectType = T::kTypeCode;
    return list.back();
}

}  // namespace pelvanto::test
