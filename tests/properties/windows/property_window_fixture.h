#pragma once
// What every property window test shares: a fresh program, a window opened
// through openPropertyWindowForType (the road of F10 and the canvas's double
// click) and closed with its close button, and a current object to show.
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "core/program.h"
#include "platform/prompts.h"
#include "properties/windows/open_property_window.h"
#include "properties/windows/property_window.h"
#include "windows/window_definition.h"

namespace pelvanto::test {

template <class T>
T& addCurrent(std::vector<T>& list, T record) {
    list.push_back(record);
    program().currentObjectIndex = static_cast<int32_t>(list.size());
    return list.back();
}

class PropertyWindowTest : public ::testing::Test {
  protected:
    ScriptedPrompts prompts;
    ModalWindowDriver previous;
    // Drives a window that the property window opens (formula, rule, the
    // picture editor, the input aid).
    std::function<void(QWidget&)> otherWindow;
    int otherWindows = 0;

    void SetUp() override {
        resetProgram();
        propertyWindowHooks() = {};
    }
    void TearDown() override { setModalWindowDriver(previous); }

    // Opens the window of the type code; `steps` runs in it, then it closes.
    void openWith(int32_t typeCode, std::function<void(PropertyWindow&)> steps) {
        bool opened = false;
        previous = setModalWindowDriver([this, steps, &opened](QWidget& window) {
            auto* w = dynamic_cast<PropertyWindow*>(&window);
            if (!w) {
                ++otherWindows;
                if (otherWindow) otherWindow(window);
                return;
            }
            opened = true;
            steps(*w);
            w->control<QPushButton>("关闭")->click();
        });
        openPropertyWindowForType(typeCode);
        setModalWindowDriver(previous);
        EXPECT_TRUE(opened) << typeCode;
    }
    size_t snapshots() const { return program().undoHistory.size(); }
};

}  // namespace pelvanto::test
