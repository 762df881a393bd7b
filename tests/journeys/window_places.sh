#!/usr/bin/env bash
# The designer on a virtual X screen, first without a window manager, then
# under openbox started beside it (it takes the windows into its frames and
# places them while the program asks where they are): the new-label wizard
# (Ctrl+N) and the data-source window (a data-source object drawn and
# double-clicked) are opened several times; each time a list opened with the
# mouse must lie within its window, and the window, its title strip dragged
# 5 px, must move by 5 px. Skips (status 77) without Xvfb, openbox, xdotool
# or xwininfo and xprop.
set -euo pipefail
program="$1"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb openbox xdotool xwininfo xprop
on_x_screen "$0" "$@"

visible_window() { xdotool search --all --onlyvisible --pid "$pid" --name "$1" | head -1; }
# A shown list: a window of the program the window manager leaves alone.
open_list() { popups | head -1 | grep .; }
no_list() { open_list >/dev/null && return 1 || echo none; }
moved_from() {
  local now
  now=$(place_of "$1")
  [ "${now% * *}" != "$2" ] && echo "$now"
}

# The list of the box at (x, y) in the window opens within the window; the
# window, dragged 5 px by its title strip, moves by 5 px.
check_window() {
  local what="$1" window="$2" box_x="$3" box_y="$4"
  local wx wy ww wh lx ly list now
  read -r wx wy ww wh < <(place_of "$window")
  # Clicked again while the window may still be turning to the page.
  list=""
  for _ in $(seq 1 30); do
    xdotool mousemove --window "$window" "$box_x" "$box_y" click 1
    for _ in $(seq 1 20); do
      list=$(open_list) && break
      sleep 0.1
    done
    [ -n "$list" ] && break
  done
  [ -n "$list" ] || fail "$what: no list opened"
  # A long list may start higher up (at the screen's top), but it covers its
  # box's place on the screen, beside the box's left edge.
  local lw lh
  read -r lx ly lw lh < <(place_of "$list")
  if ((lx < wx || lx >= wx + ww || ly > wy + box_y || ly + lh <= wy + box_y)); then
    fail "$what: the list opened at $lx,$ly (${lw}x$lh), away from its box at $((wx + box_x)),$((wy + box_y))"
  fi
  xdotool key Escape
  wait_for no_list >/dev/null || fail "$what: the list stayed open"

  # On the screen: the pointer must not follow the window it moves.
  xdotool mousemove "$((wx + 200))" "$((wy + 9))" mousedown 1
  now=""
  for _ in $(seq 1 600); do
    xdotool mousemove "$((wx + 204))" "$((wy + 9))" mousemove "$((wx + 205))" "$((wy + 9))"
    # Moves under the pointer: the window's own place is read afresh.
    if now=$(moved_from "$window" "$wx $wy"); then break; fi
    sleep 0.1
  done
  xdotool mouseup 1
  [ -n "$now" ] || fail "$what: the window did not follow the drag"
  # The move may come in steps: the place once it stays put.
  local last=""
  for _ in $(seq 1 50); do
    now=$(place_of "$window")
    [ "$now" = "$last" ] && break
    last="$now"
    sleep 0.1
  done
  read -r nx ny _ _ <<<"$now"
  if ((nx - wx < 4 || nx - wx > 6 || ny - wy < -1 || ny - wy > 1)); then
    fail "$what: dragged by 5,0 the window moved by $((nx - wx)),$((ny - wy)) (from $wx,$wy to $nx,$ny)"
  fi
  echo "$what: list at $lx,$ly in the window at $wx,$wy; moved by $((nx - wx)),$((ny - wy))"
}

main_window() {
  local id
  id=$(visible_window "Pelvanto - ") || return 1
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id" 2>/dev/null || true
  xdotool mousemove --window "$id" 800 500
  echo "$id"
}

# The wizard: Ctrl+N, "创建新的标签格式(N)", 下一步(N); the background pattern's list.
check_wizard() {
  local main wizard
  main=$(wait_for main_window) || fail "no main window"
  xdotool key --clearmodifiers ctrl+n
  wizard=$(wait_for visible_window "标签格式") || fail "$1: the wizard did not open"
  xdotool key --clearmodifiers alt+n
  wizard=$(wait_for visible_window "新建标签格式向导") || fail "$1: the wizard's second page did not show"
  xdotool mousemove --window "$wizard" 273 400 click 1
  check_window "$1, the wizard" "$wizard" 188 334
  xdotool key Escape
  for _ in $(seq 1 600); do
    [ -z "$(visible_window "新建标签格式向导")" ] && return 0
    xdotool key Escape
    sleep 0.1
  done
  fail "$1: the wizard did not close"
}

# The data-source window: the object's double-click; the text layout's list.
check_data_source() {
  local main window
  main=$(wait_for main_window) || fail "no main window"
  xdotool mousemove --window "$main" 975 561 click --repeat 2 --delay 80 1
  window=$(wait_for visible_window "数据源_") || fail "$1: the data-source window did not open"
  check_window "$1, the data-source window" "$window" 194 225
  xdotool key Escape
  for _ in $(seq 1 600); do
    [ -z "$(visible_window "数据源_")" ] && return 0
    xdotool key Escape
    sleep 0.1
  done
  fail "$1: the data-source window did not close"
}

"$program" 2>"$home/run.err" &
pid=$!
wait_for main_window >/dev/null || fail "no main window appeared"

check_wizard "without a window manager"

# Openbox manages the screen once it names itself on the root window.
start_window_manager openbox

for round in 1 2 3; do
  check_wizard "openbox, round $round"
done
# A data-source object drawn in the middle of the label: 创建(&C) > 数据源(&D).
# The label lies in the middle of the canvas of a 1600 x 981 main window.
main=$(wait_for main_window)
xdotool windowsize "$main" 1600 981
main_size() { [ "$(place_of "$main" | cut -d' ' -f3-)" = "1600 981" ] && echo yes; }
wait_for main_size >/dev/null || fail "the main window did not take the size 1600 x 981"
xdotool key --clearmodifiers alt+c
wait_for open_list >/dev/null || fail "the menu 创建(&C) did not open"
xdotool key d
wait_for no_list >/dev/null || fail "the menu 创建(&C) stayed open"
xdotool mousemove --window "$main" 960 546 click 1
for round in 1 2 3; do
  check_data_source "openbox, round $round"
done
echo "every list opened within its window, every drag moved its window by 5 px"
