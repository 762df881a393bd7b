#!/usr/bin/env bash
# The built designer on a virtual X screen, driven with a real pointer and
# keyboard through xdotool: the rectangle tool chosen from 创建(&C) > 组件(&O), a
# rectangle dragged on the canvas, the label saved with Ctrl+S through the
# real file dialog (a name typed without its extension), the designer ended
# through 标签(&F) > 退出(&X) without a question. The saved file is then
# printed by the program itself and the rectangle must be on the page.
# Skips (status 77) without Xvfb, xdotool or pdftoppm.
set -euo pipefail
program="$1"
for tool in xvfb-run Xvfb xdotool pdftoppm; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if [ "${2:-}" != "--on-screen" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" "$0" "$program" --on-screen
fi

home="$(mktemp -d /tmp/pelvanto-keys-XXXXXX)"
trap 'rm -rf "$home"' EXIT
export PELVANTO_HOME="$home" PELVANTO_SPLASH_MS=0 QT_QPA_PLATFORM=xcb
printf '[Shownew]\nisshow=1\n' >"$home/Pvsystem.ini"

"$program" &
pid=$!
fail() {
  echo "$1" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
}
window=$(timeout 30 xdotool search --sync --onlyvisible --name "Pelvanto" | head -1) || fail "no main window appeared"
sleep 1
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

# 创建(&C) > 组件(&O) > 矩形(&E), then a drag across the middle of the canvas.
xdotool key --clearmodifiers alt+c
sleep 0.5
xdotool key --clearmodifiers o
sleep 0.5
xdotool key --clearmodifiers e
sleep 0.5
# The label lies in the middle of the canvas (window pixels, 96 dpi).
xdotool mousemove --window "$window" 420 300
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove --window "$window" "$((420 + step * 35))" "$((300 + step * 20))"
  sleep 0.1
done
xdotool mouseup 1
sleep 1
# The new rectangle's property window, if one opened, is closed with Escape.
if [ "$(xdotool getwindowfocus 2>/dev/null)" != "$window" ]; then
  xdotool key --clearmodifiers Escape
  sleep 0.5
fi

# Ctrl+S: the file dialog takes a typed name without the extension.
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
sleep 1.5
xdotool type --delay 20 "$home/drawn"
xdotool key --clearmodifiers Return
sleep 1.5
# The success message.
xdotool key --clearmodifiers Return
sleep 0.5
[ -s "$home/drawn.kvx" ] || fail "the label was not saved as drawn.kvx"

# Saved work ends without a question: 标签(&F) clicked on the menu bar, then 退出(&X).
xdotool mousemove --window "$window" 20 10 click 1
sleep 0.5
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
