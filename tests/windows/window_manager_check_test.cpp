// Whether a window manager runs, as the focus return and the window hints
// ask it, on a real X screen with none: the root names a manager the way
// one that is running, one that ended and one that never named itself
// would leave it. Runs on the X platform only (the journey script
// window_manager_check.sh starts it on a virtual screen); elsewhere it skips.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "windows/window_focus.h"

namespace pelvanto {
namespace {

class WindowManagerCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X screen";
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = x11 ? x11->connection() : nullptr;
        ASSERT_NE(connection_, nullptr);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        check_ = atom("_NET_SUPPORTING_WM_CHECK");
    }
    void TearDown() override {
        if (!connection_) return;
        xcb_delete_property(connection_, root_, check_);
        for (xcb_window_t w : windows_) xcb_destroy_window(connection_, w);
        syncWithServer();
    }

    xcb_atom_t atom(const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
                nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    // An unmapped window of this connection, as a manager makes for its check.
    xcb_window_t newWindow() {
        const xcb_window_t w = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        windows_.push_back(w);
        return w;
    }
    void name(xcb_window_t on, xcb_window_t named) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, on, check_, XCB_ATOM_WINDOW, 32, 1, &named);
    }
    void syncWithServer() {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t check_ = XCB_ATOM_NONE;
    std::vector<xcb_window_t> windows_;
};

TEST_F(WindowManagerCheck, RunsOnlyWhileTheWindowTheRootNamesNamesItself) {
    struct Case {
        const char* root;
        bool runs;
    };
    for (const Case c : {Case{"names nothing", false}, Case{"names a manager that runs", true},
                         Case{"names the window of a manager that ended", false},
                         Case{"names a window that does not name itself", false},
                         Case{"names a window that names another", false}}) {
        SCOPED_TRACE(c.root);
        xcb_delete_property(connection_, root_, check_);
        const std::string root = c.root;
        if (root == "names a manager that runs") {
            const xcb_window_t w = newWindow();
            name(w, w);
            name(root_, w);
        } else if (root == "names the window of a manager that ended") {
            // A crashed manager's windows go with its connection; the root's
            // property stays.
            const xcb_window_t w = newWindow();
            name(w, w);
            name(root_, w);
            xcb_destroy_window(connection_, w);
        } else if (root == "names a window that does not name itself") {
            name(root_, newWindow());
        } else if (root == "names a window that names another") {
            const xcb_window_t w = newWindow();
            name(w, newWindow());
            name(root_, w);
        }
        syncWithServer();
        EXPECT_EQ(windowManagerRuns(), c.runs);
    }
}

}  // namespace
}  // namespace pelvanto
