#!/usr/bin/env bash
# The designer on a virtual X screen under openbox: the edit toolbar's grip
# dragged out of its dock with the pointer floats the strip where it was
# dropped (its window under the pointer, the grip where the pointer let go),
# not at a corner of the screen; dragged a second way it floats there too.
# Skips (status 77) without Xvfb, openbox, xdotool or xwininfo and xprop.
set -euo pipefail
program="$1"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb openbox xdotool xwininfo xprop
on_x_screen "$0" "$@"
main_window() { xdotool search --all --onlyvisible --pid "$pid" --name "Pelvanto - " | head -1; }
# The floating strip's window: the program's shown window that is neither
# the main window nor a menu.
floating_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$id" = "$main" ] && continue
    is_popup "$id" && continue
    local w h
    read -r _ _ w h < <(place_of "$id")
    # The strip's window: a row of buttons under a title strip.
    ((w > 100 && h > 30 && h < 80)) && echo "$id" && return 0
  done
  return 1
}
# Settled: the window's place once it stays put.
settled_place() {
  local now last=""
  for _ in $(seq 1 50); do
    now=$(place_of "$1")
    [ "$now" = "$last" ] && break
    last="$now"
    sleep 0.1
  done
  echo "$now"
}

start_window_manager openbox
"$program" 2>"$home/run.err" &
pid=$!
main=$(wait_for main_window) || fail "no main window appeared"
xdotool windowactivate --sync "$main" 2>/dev/null || true
read -r mx my _ _ < <(settled_place "$main")

# The strip row lies under the menu bar at the top of the client area; the
# grip spans the strip's 25 px height at its left end.
gx=$((mx + 4)) gy=$((my + 34))
for drop in "700 500" "300 700"; do
  read -r dx dy <<<"$drop"
  xdotool mousemove "$gx" "$gy" mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove "$((gx + (dx - gx) * step / 4))" "$((gy + (dy - gy) * step / 4))"
  done
  xdotool mouseup 1
  float=$(wait_for floating_window) || fail "dropped at $dx,$dy the strip did not float"
  read -r fx fy fw fh < <(settled_place "$float")
  # The grip lies at the board's left end, the board 3 px inside the
  # window's frame line and below its 15 px title strip.
  if ((fx > dx || fx + fw < dx || fy > dy || fy + fh < dy || dx - fx > 12)); then
    fail "dropped at $dx,$dy the strip floats at $fx,$fy (${fw}x$fh)"
  fi
  echo "dropped at $dx,$dy: the strip floats at $fx,$fy (${fw}x$fh)"
  # Its close button docks it again: the window goes.
  xdotool mousemove "$((fx + fw - 8))" "$((fy + 9))" click 1
  gone() { floating_window >/dev/null && return 1 || echo gone; }
  wait_for gone >/dev/null || fail "the floating strip did not dock again"
  read -r mx my _ _ < <(settled_place "$main")
  gx=$((mx + 4)) gy=$((my + 34))
done
echo "every strip dropped out of its dock floated where it was dropped"
