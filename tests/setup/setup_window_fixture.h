#pragma once
// What the set-up window tests share: the window under test, its controls
// found by name, and a list entry picked as the user picks it.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "windows/combo_box.h"
#include "windows/window_definition.h"

namespace pelvanto::test {

template <class Window>
class SetupWindowTest : public ::testing::Test {
  protected:
    std::unique_ptr<Window> window;

    // Opens the window on the offscreen platform and waits until it shows.
    void open() {
        window = std::make_unique<Window>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    template <class T = QWidget>
    T* at(const char* name) {
        return findControl<T>(*window, name);
    }
    // The list's own handler runs, as after a click.
    void choose(const char* list, int index) {
        auto* c = at<ComboBox>(list);
        ASSERT_NE(c, nullptr) << list;
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
};

}  // namespace pelvanto::test
