#!/usr/bin/env bash
# The built designer on a virtual X screen, driven with a real pointer and
# keyboard through xdotool: the rectangle tool chosen from 创建(&C) > 组件(&O), a
# rectangle dragged on the canvas, the label saved with Ctrl+S through the
# real file dialog (a name typed without its extension), the designer ended
# through 标签(&F) > 退出(&X) without a question. The saved file is then
# printed by the program itself and the rectangle must be on the page.
# Each step waits for what the one before opens or closes. Skips (status 77)
# without Xvfb, xdotool, xwininfo or pdftoppm.
set -euo pipefail
program="$1"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb xdotool xwininfo pdftoppm
x_screen_size=1280x800
on_x_screen "$0" "$@"
wait_tenths=600 # a step waits up to 1 min

"$program" &
pid=$!
menus_shown() { [ "$(popups | wc -l)" -eq "$1" ] && echo yes; }

window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$pid" --name "Pelvanto - " | head -1) || fail "no main window appeared"
main="$window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# 创建(&C) > 组件(&O) > 矩形(&E), then a drag across the middle of the canvas.
xdotool key --clearmodifiers alt+c
wait_for menus_shown 1 >/dev/null || fail "the menu 创建(&C) did not open"
xdotool key --clearmodifiers o
wait_for menus_shown 2 >/dev/null || fail "the menu 组件(&O) did not open"
xdotool key --clearmodifiers e
wait_for menus_shown 0 >/dev/null || fail "the menus did not close after 矩形(&E)"
# The label lies in the middle of the canvas (window pixels, 96 dpi).
xdotool mousemove --window "$window" 420 300
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove --window "$window" "$((420 + step * 35))" "$((300 + step * 20))"
  sleep 0.1
done
xdotool mouseup 1
# Ctrl+S: the file dialog takes a typed name without the extension.
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
# (Drawing opens no window with the settings of a new program folder.)
dialog=$(wait_for other_window) || fail "no file dialog opened"
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool type --delay 20 "$home/drawn"
xdotool key --clearmodifiers Return
# The message that tells the label was saved.
message=$(wait_for other_window "$dialog") || fail "no message after the save"
xdotool windowactivate --sync "$message" 2>/dev/null || true
xdotool key --clearmodifiers Return
wait_for no_other_window >/dev/null || fail "the save message did not close"
[ -s "$home/drawn.kvx" ] || fail "the label was not saved as drawn.kvx"

# Saved work ends without a question: 标签(&F) clicked on the menu bar, then 退出(&X).
xdotool mousemove --window "$window" 20 10 click 1
wait_for menus_shown 1 >/dev/null || fail "the menu 标签(&F) did not open"
xdotool key --clearmodifiers x
for _ in $(seq 1 50); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || fail "the designer ended with status $?"
    break
  fi
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the designer did not end through its quit command"

# The saved label, printed by the program: the rectangle's lines are on the page.
PELVANTO_PRINT_TO="$home/drawn.pdf" QT_QPA_PLATFORM=offscreen "$program" pp/ "$home/drawn.kvx" ||
  fail "the saved label did not print"
pdftoppm -r 50 -gray -f 1 -l 1 "$home/drawn.pdf" "$home/page"
page=$(ls "$home"/page*.pgm | head -1)
# Dark pixels in the grey picture, after its three header lines.
dark=$(tail -n +4 "$page" | od -An -v -tu1 | tr -s ' ' '\n' | awk '$1 != "" && $1 < 128 { n++ } END { print n + 0 }')
[ "$dark" -gt 20 ] || fail "the printed page of the saved label is blank"
echo "journey done: $dark dark pixels on the printed page"
