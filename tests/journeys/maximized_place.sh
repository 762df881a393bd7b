#!/usr/bin/env bash
# maximized_place.sh WM CHECK: on a virtual X screen under the window manager
# WM (openbox, fluxbox) started here, CHECK (maximized_place_check) shows a
# window maximized, makes Qt's idea of its place wrong and has the place
# check set it right: the window must stay maximized (the designer's window
# once fell back to its normal size under fluxbox, set right as it showed).
# Skips (status 77) without Xvfb, the manager or xprop.
set -euo pipefail
manager="$1" check="$2"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb "$manager" xprop
on_x_screen "$0" "$@"
start_window_manager "$manager"
"$check" || fail "under $manager: a maximized window whose place was set right (above)"
