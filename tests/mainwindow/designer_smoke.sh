#!/usr/bin/env bash
# Starts the built designer on a virtual X screen, waits for its main
# window, and ends it through 标签(&F) > 退出(&X) with the keyboard: an
# unmodified new label must end without a question, with status 0.
set -euo pipefail
program="$1"
home="$(dirname "$program")"
export PELVANTO_HOME="$home" PELVANTO_SPLASH_MS=0 QT_QPA_PLATFORM=xcb
# Start-up makes its new label without the new-label wizard.
grep -q '^\[Shownew\]' "$home/Pvsystem.ini" 2>/dev/null || printf '[Shownew]\nisshow=1\n' >>"$home/Pvsystem.ini"
run() {
  "$program" &
  local pid=$!
  local window
  if ! window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$pid" --name "Pelvanto - " | head -1); then
    echo "no main window appeared" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+f
  sleep 0.5
  xdotool key --clearmodifiers x
  # No question may hold it: it has to be gone within a few seconds.
  for _ in $(seq 1 50); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      return $?
    fi
    sleep 0.2
  done
  echo "the designer did not end through its quit command" >&2
  kill "$pid" 2>/dev/null || true
  return 1
}
if [ "${2:-}" = "--on-screen" ]; then
  run
else
  exec xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" "$0" "$program" --on-screen
fi
