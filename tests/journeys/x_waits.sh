# Sourced by the journeys that drive the designer on an X screen: the start
# on a virtual screen with a program folder of the journey's own, and waits
# for states of the program's windows. `pid` is the program's process, `wm`
# the window manager a journey starts. A search by the process and a name
# takes --all: without it xdotool takes every window of the process (the
# splash among them).

# Skips (status 77) unless every tool named is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

# on_x_screen "$0" "$@": runs the journey again on a virtual X screen of
# x_screen_size (1600x1000 unless the journey sets another), "--on-screen"
# after its arguments, unless it runs on one already; then a program folder
# of its own in `home`, taken away with the program and the window manager
# when the journey ends, and the designer started without the new-label
# wizard.
on_x_screen() {
  local script="$1"
  shift
  if [ "$#" -eq 0 ] || [ "${!#}" != "--on-screen" ]; then
    exec xvfb-run -a -s "-screen 0 ${x_screen_size:-1600x1000}x24 -dpi 96" "$script" "$@" --on-screen
  fi
  home="$(mktemp -d /tmp/pelvanto-x-XXXXXX)"
  wm=""
  pid=""
  trap 'x_journey_end' EXIT
  export PELVANTO_HOME="$home" PELVANTO_SPLASH_MS=0 QT_QPA_PLATFORM=xcb
  printf '[Shownew]\nisshow=1\n' >"$home/Pvsystem.ini"
}
# The manager writes its files under `home` as it ends: waited for.
x_journey_end() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
  rm -rf "$home" || true
}

fail() {
  echo "$1" >&2
  exit 1
}

# Waits for a command to succeed, printing its output: up to wait_tenths
# tenths of a second (2 min unless the journey sets less).
wait_for() {
  local out
  for _ in $(seq 1 "${wait_tenths:-1200}"); do
    if out=$("$@" 2>/dev/null) && [ -n "$out" ]; then
      echo "$out"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# "x y width height" of a window on the screen.
place_of() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# Whether a window manager names itself on the root window. A client the
# server does not answer gives up on its own (a manager starting may hold
# the server grabbed).
wm_ready() { timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" && echo yes; }

# Starts the window manager $1 (its files under `home`) as `wm` and waits
# until it names itself on the root window. One that never does is ended
# and started once more: fluxbox once kept the server grabbed as it started,
# every other client blocked, until it was ended.
start_window_manager() {
  local manager="$1"
  for _ in 1 2; do
    HOME="$home" "$manager" >/dev/null 2>&1 &
    wm=$!
    if wait_tenths=600 wait_for wm_ready >/dev/null; then
      return 0
    fi
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=""
  done
  fail "$manager did not start"
}

# Whether a window is one the window manager leaves alone (a menu or a list).
is_popup() { xwininfo -id "$1" 2>/dev/null | grep -q "Override Redirect State: yes"; }

# The program's shown menus and lists, one window id a line.
popups() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    is_popup "$id" && echo "$id"
  done
  return 0
}

# A shown window of the program other than `main` (the designer's), its
# menus and lists and the window given (one that is closing); none once
# every other window has closed.
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$id" = "$main" ] || [ "$id" = "${1:-}" ] && continue
    is_popup "$id" && continue
    echo "$id"
    return 0
  done
  return 1
}
no_other_window() { other_window >/dev/null && return 1 || echo none; }
