#!/usr/bin/env bash
# A long command-line print on a virtual X screen, stopped with a real click
# on the abort button of its status window: the sheets printed so far are
# in the PDF, and the run says so rather than "nothing printed".
# Usage: print_stop.sh PELVANTO PELVANTO_SAMPLES. Skips (status 77) without
# Xvfb, xdotool or pdfinfo.
set -euo pipefail
program="$1"
samples="$2"
for tool in xvfb-run Xvfb xdotool pdfinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if [ "${3:-}" != "--on-screen" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" "$0" "$program" "$samples" --on-screen
fi

home="$(mktemp -d /tmp/pelvanto-stop-XXXXXX)"
trap 'rm -rf "$home"' EXIT
"$samples" "$home" >/dev/null
# 200000 labels: 20000 sheets, far more than print before the click (20000
# labels printed in about a second, sometimes before the click came).
printf '[PrintSetting]\nPrinVolu=200000\n' >"$home/Pvsystem.ini"
export PELVANTO_HOME="$home" PELVANTO_SPLASH_MS=0 QT_QPA_PLATFORM=xcb PELVANTO_PRINT_TO="$home/run.pdf"
"$program" pp/ "$home/serial-barcodes.kvx" 2>"$home/run.err" &
pid=$!
fail() {
  echo "$1" >&2
  kill "$pid" 2>/dev/null || true
  exit 1
}
# The status window: 300 x 130. Found again before each try, as the window
# system may hand out another id while the window settles.
find_status() {
  local id geometry
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true); do
    geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null || true)
    if [[ "$geometry" == *"Geometry: 300x130"* ]]; then echo "$id"; return; fi
  done
}
clicked=""
for _ in $(seq 1 100); do
  status=$(find_status)
  if [ -n "$status" ]; then
    sleep 0.2
    # 中止打印(E): 96 × 26 at (190, 94) in the window.
    if xdotool mousemove --window "$status" 238 107 click 1 2>/dev/null; then
      clicked=yes
      break
    fi
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$clicked" ] || fail "no print status window could be clicked: $(cat "$home/run.err")"
code=0
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the stopped print did not end"
wait "$pid" || code=$?
[ -s "$home/run.pdf" ] || fail "the stopped print left no PDF (status $code): $(cat "$home/run.err")"
sheets=$(pdfinfo "$home/run.pdf" | awk '/^Pages:/ { print $2 }')
[ "$sheets" -ge 1 ] || fail "the stopped print left no sheets"
[ "$sheets" -lt 20000 ] || fail "the print was not stopped"
if grep -q "nothing printed" "$home/run.err"; then
  fail "a print stopped after $sheets sheets says: $(cat "$home/run.err") (status $code)"
fi
echo "journey done: stopped after $sheets sheets (status $code): $(cat "$home/run.err")"
