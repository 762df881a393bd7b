#!/usr/bin/env bash
# window_sizes_fit.sh CHECK: on a virtual X screen of 1600x1000, the windows
# designed taller or wider than the screen at scale 2 (the settings window,
# 859x524 at scale 1 in the Chinese pack, cut its OK and Cancel buttons
# off; the data-source window its OK, Cancel and Help; the batch data and
# picture editor windows their lower rows) shown by CHECK
# (window_fit_check): at QT_SCALE_FACTOR 2, with no window manager, under
# openbox (also in English) and under fluxbox, each lies inside the screen
# with every control outside its scrolling part (its buttons) whole inside
# it, and those narrower than the screen scroll down only (fluxbox once
# answered the room asked for the scroll bar with the size it had mapped);
# at scales 1 and 1.5 each shows as designed, with no scroll bar of its own.
# Skips (status 77) without Xvfb, openbox or fluxbox.
set -euo pipefail
check="$1"
. "$(dirname "${BASH_SOURCE[0]}")/x_waits.sh"
need_tools xvfb-run Xvfb openbox fluxbox xprop
on_x_screen "$0" "$@"
windows=(SystemSettingsWindow DataSourceWindow BatchDataWindow ImageEditorWindow)
narrow=(DataSourceWindow ImageEditorWindow)
# run_check SCALE ARGUMENT... : the check reads the program folder beside it,
# not the journey's.
run_check() { QT_FONT_DPI=96 env -u PELVANTO_HOME QT_SCALE_FACTOR="$1" "$check" "${@:2}"; }
end_window_manager() {
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  wm=""
}

run_check 2 "${windows[@]}" || fail "with no window manager at scale 2 a window cut its controls (above)"
run_check 2 --no-scroll-across "${narrow[@]}" ||
  fail "with no window manager at scale 2 a window narrower than the screen scrolled across (above)"
start_window_manager openbox
run_check 2 "${windows[@]}" || fail "under openbox at scale 2 a window cut its controls (above)"
# In English the windows are laid out wider than their design.
run_check 2 --language 2 "${windows[@]}" || fail "under openbox at scale 2 in English a window cut its controls (above)"
run_check 1 --no-scroll "${windows[@]}" || fail "under openbox at scale 1 a window did not show as designed (above)"
# At 1.5 the screen has room for each, and a size rounded to the screen's
# pixels is no lack of room.
run_check 1.5 --no-scroll "${windows[@]}" || fail "under openbox at scale 1.5 a window did not show as designed (above)"
end_window_manager
start_window_manager fluxbox
# The root may still name the manager ended: fluxbox names itself there.
fluxbox_named() {
  local id
  id=$(timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK | awk '/window id/ {print $NF}')
  [ -n "$id" ] && timeout 5 xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qi fluxbox && echo yes
}
wait_for fluxbox_named >/dev/null || fail "fluxbox did not name itself on the root"
run_check 2 --no-scroll-across "${narrow[@]}" ||
  fail "under fluxbox at scale 2 a window narrower than the screen scrolled across (above)"
echo "the tall windows keep their buttons inside a 1600x1000 screen at scale 2 and show no scroll bar at scales 1 and 1.5"
