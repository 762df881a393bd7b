#!/usr/bin/env bash
# The check whether a window manager runs, on a virtual X screen with none:
# the suite WindowManagerCheck of the windows' test program with the X
# platform, which names a manager on the root as a running one, an ended one
# and a false one would. Skips (status 77) without Xvfb.
set -euo pipefail
tests="$1"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb
on_x_screen "$0" "$@"
"$tests" --gtest_filter='WindowManagerCheck.*' 2>&1 | tee "$home/out"
grep -q '\[  PASSED  \] 1 test' "$home/out" || fail "the check did not run on the X screen"
