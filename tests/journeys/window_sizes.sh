#!/usr/bin/env bash
# window_sizes.sh WM SCALE CHECK PROGRAM: on a virtual X screen under the
# window manager WM (openbox, fluxbox) started here, with QT_SCALE_FACTOR
# SCALE: every window of the screens shown by CHECK (window_sizes_check)
# settles at one size with the memory flat; then the designer PROGRAM opens
# its print settings (Ctrl+U) and settings (Ctrl+R), and each of them must
# settle too (fluxbox at 1.5 once drew them 65534 px square, the memory
# climbing by gigabytes). Skips (status 77) without Xvfb, the manager,
# xdotool, xwininfo or xprop.
set -euo pipefail
manager="$1" scale="$2" check="$3" program="$4"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb "$manager" xdotool xwininfo xprop
on_x_screen "$0" "$@"
start_window_manager "$manager"
export QT_SCALE_FACTOR="$scale"

# The check reads the program folder beside it, not the journey's.
QT_FONT_DPI=96 env -u PELVANTO_HOME "$check" || fail "$manager at scale $scale: a window did not settle (above)"

# The designer itself.
export PELVANTO_HOME="$home/program"
mkdir -p "$PELVANTO_HOME"
printf '[Shownew]\nisshow=1\n' >"$PELVANTO_HOME/Pvsystem.ini"
"$program" 2>"$home/run.err" &
pid=$!
size_of() { xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$pid/status"; }
# The designer's window: the widest of its windows named "Pelvanto - ..."
# (the new-label wizard, shown first on some runs, is named so too).
main_window() {
  local id
  for id in $(xdotool search --all --onlyvisible --pid "$pid" --name "Pelvanto - " 2>/dev/null); do
    echo "$(size_of "$id" | cut -dx -f1) $id"
  done | sort -n | tail -1 | awk '$1 >= 1000 {print $2}'
}
# Its shown windows, "name size" a line, for the reason of a failure.
shown_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    echo "$(xdotool getwindowname "$id" 2>/dev/null) $(size_of "$id")"
  done
}
main=$(wait_for main_window) || fail "no main window appeared; shown: $(shown_windows | paste -sd ';')"
for key in ctrl+u ctrl+r; do
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key --clearmodifiers "$key"
  window=$(wait_for other_window) || fail "$key opened no window"
  # Settled: the same size at five looks in a row, 100 ms apart.
  last="" same=0
  for _ in $(seq 1 200); do
    now=$(size_of "$window")
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    last="$now"
    [ "$same" -ge 5 ] && break
    sleep 0.1
  done
  [ "$same" -ge 5 ] || fail "$manager at $scale: the window of $key never settled (last $last)"
  before=$(rss)
  sleep 1
  after=$(rss)
  [ "$(size_of "$window")" = "$last" ] || fail "$manager at $scale: the window of $key grew from $last to $(size_of "$window")"
  w=${last%x*} h=${last#*x}
  if ((w > 3200 || h > 2000)); then fail "$manager at $scale: the window of $key is $last"; fi
  if ((after - before > 30000)); then fail "$manager at $scale: memory grew by $(((after - before) / 1024)) MB while $key was open"; fi
  echo "$manager at $scale: $key settled at $last, memory $((before / 1024)) MB -> $((after / 1024)) MB"
  xdotool key Escape
  for _ in $(seq 1 100); do
    no_other_window >/dev/null && break
    xdotool key Escape
    sleep 0.1
  done
  wait_for no_other_window >/dev/null || fail "the window of $key did not close"
done
echo "every window settled under $manager at scale $scale"
