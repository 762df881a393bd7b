#!/usr/bin/env bash
# The designer on a virtual X screen with no window manager, driven by the
# keyboard alone through xdotool: the new-label wizard (Ctrl+N) walked by
# Alt with the letters its captions show and by Tab, its label made with
# 确定(O); the print settings (Ctrl+U) walked the same way and closed with
# 取消(C); the settings window (Ctrl+R) closed with Escape. After each window
# closes, the next key must reach the designer (with no manager the focus
# went to the screen's root and no key reached it until a click). Skips
# (status 77) without Xvfb, xdotool or xwininfo.
set -euo pipefail
program="$1"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb xdotool xwininfo
on_x_screen "$0" "$@"
wait_tenths=600 # a step waits up to 1 min
"$program" 2>"$home/run.err" &
pid=$!
main_window() { xdotool search --all --onlyvisible --pid "$pid" --name "Pelvanto - " 2>/dev/null | head -1; }
titled() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1; }
# The window has the keyboard focus (a key sent now reaches it).
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && echo yes; }
keys() {
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.05
  done
}

# The first window so named can be one that closes at once (a BadWindow for
# the focus): a window counts as the designer's once it has taken the focus.
focused_main() {
  local id
  id=$(main_window) && [ -n "$id" ] && timeout 5 xdotool windowfocus --sync "$id" 2>/dev/null && has_focus "$id" >/dev/null && echo "$id"
}
main=$(wait_for focused_main) || fail "no main window appeared"

# The wizard: 创建新的标签格式(&N), then 下一步(N) through the new label's
# pages, Tab round each page, 上一步(U) and 下一步(N) again, 确定(O).
xdotool key --clearmodifiers ctrl+n
wizard=$(wait_for other_window) || fail "Ctrl+N opened no wizard"
wait_for has_focus "$wizard" >/dev/null || fail "the wizard did not take the focus"
keys alt+n
wait_for titled "新建标签格式向导" >/dev/null || fail "Alt+N did not turn the wizard to the new label"
keys alt+n Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab alt+n alt+n alt+u alt+n
wait_for has_focus "$wizard" >/dev/null || fail "the wizard lost the focus to $(xdotool getwindowfocus getwindowname 2>/dev/null)"
keys alt+o
wait_for no_other_window >/dev/null || fail "Alt+O did not make the label and close the wizard"

# The focus is back on the designer: Ctrl+U opens the print settings.
xdotool key --clearmodifiers ctrl+u
window=$(wait_for other_window) || fail "after the wizard closed, Ctrl+U did not reach the designer"
wait_for has_focus "$window" >/dev/null || fail "the print settings did not take the focus"
keys alt+n alt+n Tab Tab Tab Tab Tab Tab alt+u alt+c
wait_for no_other_window >/dev/null || fail "Alt+C did not close the print settings"

xdotool key --clearmodifiers ctrl+r
window=$(wait_for other_window) || fail "after the print settings closed, Ctrl+R did not reach the designer"
xdotool key --clearmodifiers Escape
wait_for no_other_window >/dev/null || fail "Escape did not close the settings window"
xdotool key --clearmodifiers ctrl+u
wait_for other_window >/dev/null || fail "after the settings window closed, Ctrl+U did not reach the designer"
xdotool key --clearmodifiers alt+c
wait_for no_other_window >/dev/null || fail "Alt+C did not close the print settings"
echo "journey done: the wizard and the print settings by Alt and Tab, every key after a close reached the designer"
