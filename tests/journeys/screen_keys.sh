#!/usr/bin/env bash
# The designer on a virtual X screen of 1600x1000, as a user meets it:
# - at scale 2 with no window manager and under openbox, the designer and
#   its settings window (Ctrl+R) open inside the screen, title strip and
#   all (they opened 1582x1120 and 1048 px tall, buttons and bars below the
#   screen);
# - by the keyboard alone, Alt+U on the new-label wizard's label page, Back
#   disabled and the height box focused, types nothing: the label is made
#   with the height the box held (it made one of height "u");
# - after the window manager ends, a window closed with the keyboard gives
#   the focus back to the designer (the root still named the manager gone);
# - beside 16 busy processes, every window the designer shows is painted, the
#   canvas behind the start's wizard too (it stayed black while the wizard
#   stood over it).
# Every step waits for a state. Skips (status 77) without Xvfb, xdotool,
# xwininfo, xprop, openbox, scrot or Pillow.
set -euo pipefail
program="$1"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb xdotool xwininfo xprop openbox scrot
if ! /usr/bin/python3 -c "import PIL" 2>/dev/null; then
  echo "skipped: /usr/bin/python3 has no Pillow"
  exit 77
fi
on_x_screen "$0" "$@"
wait_tenths=600
busy=()
trap 'kill "${busy[@]}" 2>/dev/null || true; x_journey_end' EXIT

main_window() { xdotool search --all --onlyvisible --pid "$pid" --name "Pelvanto - " 2>/dev/null | head -1; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && echo yes; }
focused_main() {
  local id
  id=$(main_window) && [ -n "$id" ] && timeout 5 xdotool windowfocus --sync "$id" 2>/dev/null &&
    has_focus "$id" >/dev/null && echo "$id"
}
keys() {
  local k
  for k in "$@"; do
    xdotool key --clearmodifiers "$k"
    sleep 0.05
  done
}
# The designer started afresh (its settings file kept), `main` its window.
start_designer() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  QT_SCALE_FACTOR="${1:-1}" "$program" 2>>"$home/run.err" &
  pid=$!
  main=""
  main=$(wait_for focused_main) || fail "no main window appeared (scale ${1:-1})"
}
# The window lies on the screen with its frame (the manager's title strip
# and borders, _NET_FRAME_EXTENTS) inside 1600x1000.
on_screen() {
  local x y w h left right top bottom
  read -r x y w h < <(place_of "$1")
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p' | grep . || echo 0 0 0 0)
  if [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le 1600 ] &&
    [ $((y + h + bottom)) -le 1000 ]; then
    echo yes
  else
    echo "$1 at $x,$y ${w}x$h, frame $left $right $top $bottom" >&2
    return 1
  fi
}
# Whether a shown window's pixels are painted: a sample of them is not all
# black (an X window nobody paints shows black on the virtual screen). With
# "right", only the middle of its right-hand part (the designer's canvas, beside
# a window centred over it).
painted() {
  local x y w h
  read -r x y w h < <(place_of "$1")
  if [ "${2:-}" = right ]; then
    x=$((x + w * 3 / 4)) y=$((y + h / 4)) w=$((w / 5)) h=$((h / 2))
  fi
  scrot -o -a "$x,$y,$w,$h" "$home/shot.png" 2>/dev/null || return 1
  # Its status is the answer (a wait's test runs where a failure ends nothing).
  if /usr/bin/python3 - "$home/shot.png" <<'PY'
import sys
from PIL import Image
# Pillow undoes the rows' PNG filters: the bytes of a filtered row are
# differences, zero over any even colour.
image = Image.open(sys.argv[1]).convert("RGB")
pixels = image.load()
samples = [pixels[x, y] for y in range(0, image.height, 7) for x in range(0, image.width, 5)]
lit = sum(1 for pixel in samples if pixel != (0, 0, 0))
sys.exit(0 if lit * 20 > len(samples) else 1)
PY
  then
    echo yes
  fi
}
gone() { xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable" && return 1 || echo yes; }
setting() { sed -n "s/^$1=//p" "$home/Pvsystem.ini" | tr -d '\r' | head -1; }

# 1. Scale 2, no window manager: the designer and Ctrl+R inside the screen.
start_designer 2
wait_for on_screen "$main" >/dev/null || fail "with no manager at scale 2 the designer opened off the screen"
keys ctrl+r
window=$(wait_for other_window) || fail "Ctrl+R opened no window"
wait_for on_screen "$window" >/dev/null || fail "at scale 2 the settings window opened off the screen"
keys Escape
wait_for no_other_window >/dev/null || fail "Escape did not close the settings window"

# 2. Alt+U on the wizard's label page types nothing into the height box.
start_designer 1
keys ctrl+n
wizard=$(wait_for other_window) || fail "Ctrl+N opened no wizard"
wait_for has_focus "$wizard" >/dev/null || fail "the wizard did not take the focus"
keys alt+n alt+n alt+h alt+u alt+o
wait_for no_other_window >/dev/null || fail "Alt+O did not make the label: $(setting lahight)"
[ "$(setting lahight)" = "55.00" ] || fail "the label's height is \"$(setting lahight)\", not 55.00"

# 3. Under openbox at scale 2, then with openbox ended.
start_window_manager openbox
start_designer 2
wait_for on_screen "$main" >/dev/null || fail "under openbox at scale 2 the designer opened off the screen"
keys ctrl+r
window=$(wait_for other_window) || fail "Ctrl+R opened no window under openbox"
wait_for on_screen "$window" >/dev/null || fail "under openbox at scale 2 the settings window's title strip is off the screen"
keys Escape
wait_for no_other_window >/dev/null || fail "Escape did not close the settings window"
# Ended as a crash ends it: its name stays on the root, its window is gone.
kill -9 "$wm"
wait "$wm" 2>/dev/null || true
wm=""
timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || echo "the root names no manager: the check is not tried" >&2
start_designer 1
# The pointer away from the designer: a focus the server gives back to the
# root reaches no window of the program.
xdotool mousemove 1590 990
keys ctrl+u
wait_for other_window >/dev/null || fail "Ctrl+U opened no print settings with the manager gone"
keys alt+c
wait_for no_other_window >/dev/null || fail "Alt+C did not close the print settings"
keys ctrl+u
wait_for other_window >/dev/null || fail "after the manager ended, the key after a close did not reach the designer"
keys alt+c
wait_for no_other_window >/dev/null || fail "Alt+C did not close the print settings"

# 4. Beside 16 busy processes, under openbox: the wizard at the start, the
# designer's canvas behind it and the settings window after it are painted.
for _ in $(seq 1 16); do
  (while :; do :; done) &
  busy+=($!)
done
start_window_manager openbox
printf '[Shownew]\nisshow=0\n' >"$home/Pvsystem.ini"
QT_SCALE_FACTOR=1 "$program" 2>>"$home/run.err" &
kill "$pid" 2>/dev/null || true
pid=$!
main=none
titled() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -1; }
wizard=$(wait_for titled "标签格式选项") || fail "the start under load showed no wizard"
wait_for painted "$wizard" >/dev/null || fail "under load the wizard stayed unpainted"
# Behind it the designer, its canvas drawn: the start held the canvas's paints
# while the wizard stood over it, black.
behind=$(wait_for other_window "$wizard") || fail "the start under load showed no designer behind the wizard"
wait_for painted "$behind" right >/dev/null || fail "under load the designer's canvas behind the wizard stayed black"
keys Escape
wait_for gone "$wizard" >/dev/null || fail "Escape did not leave the wizard under load"
# With no label open the designer's title names none.
main=$(wait_for other_window) || fail "no main window under load"
wait_for painted "$main" >/dev/null || fail "under load the designer stayed unpainted"
focused() { timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null && has_focus "$1"; }
wait_for focused "$main" >/dev/null || fail "under load the designer did not take the focus"
keys ctrl+r
window=$(wait_for other_window) || fail "under load Ctrl+R opened no settings window"
wait_for painted "$window" >/dev/null || fail "under load the settings window stayed unpainted"
echo "journey done: windows inside the screen at scale 2, Alt+U typed nothing, the focus came back with the manager gone, every window painted under load"
