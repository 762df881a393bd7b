#!/usr/bin/env bash
# Print-only use on a virtual X screen under openbox: the journey
# PrintOnlyJourney run by the journeys' test program with the X platform, so
# the library's real login question shows and is cancelled, and the object
# toolbar's drawing tools are looked at as X draws them.
# Skips (status 77) without Xvfb, openbox or xprop.
set -euo pipefail
tests="$1"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb openbox xprop
on_x_screen "$0" "$@"
start_window_manager openbox
"$tests" --gtest_filter='PrintOnlyJourney.*'
