# Sourced first by the journeys that run the designer on a virtual X screen.

# Exits with the skip status 77, naming it, at the first tool not installed.
skip_without() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

# run_on_screen WIDTHxHEIGHT "$0" "$@": runs the journey again on a virtual X
# screen of that size (96 dpi), "--on-screen" after its arguments, unless it
# runs there already.
run_on_screen() {
  local size="$1"
  shift
  [ "${!#}" = "--on-screen" ] && return 0
  exec xvfb-run -a -s "-screen 0 ${size}x24 -dpi 96" "$@" --on-screen
}
