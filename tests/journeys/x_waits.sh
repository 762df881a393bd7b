# Sourced by the journeys that drive the designer on an X screen: waits for
# states of the program's windows. `pid` is the program's process.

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

# A shown window of the program other than `main` (the designer's) and its
# menus and lists; none once every other window has closed.
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$id" = "$main" ] && continue
    is_popup "$id" && continue
    echo "$id"
    return 0
  done
  return 1
}
no_other_window() { other_window >/dev/null && return 1 || echo none; }
