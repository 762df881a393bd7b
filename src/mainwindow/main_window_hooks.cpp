/*
 * Holds the one process-wide MainWindowHooks, created on first use.
 */
#include "mainwindow/main_window_hooks.h"

namespace pelvanto {

MainWindowHooks& mainWindowHooks() {
    static MainWindowHooks hooks;
    return hooks;
}

}  // namespace pelvanto
