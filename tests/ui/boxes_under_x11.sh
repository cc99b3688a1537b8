#!/usr/bin/env bash
# The two boxes of the real program on an X server of 800 x 600 with openbox, driven by xdotool:
# keys typed with no delay right after the key that opens a box answer the box, and those after
# the key that closes it the window below; and each box stands centred on the screen at the size
# it is shown at, at the scale factors 1, 1.25 and 1.5, also when the window manager is held up
# while the box opens.
#   boxes_under_x11.sh PATH-TO-KALORIX
set -euo pipefail

if [[ -z "${KALORIX_UNDER_XVFB:-}" ]]; then
    export KALORIX_UNDER_XVFB=1
    exec "$(dirname "$0")/../../scripts/x-session" "$0" "$@"
fi

program=$(realpath "$1")
work=$(mktemp -d)
# openbox is let go on if a failure left it held.
trap 'kill -s CONT ${wm:-} 2>/dev/null || true; kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
export KALORIX_LANG=de_DE.UTF-8
source "$(dirname "$0")/../../scripts/lib/checks.sh"
source "$(dirname "$0")/../../scripts/lib/x11.sh"
source "$(dirname "$0")/../../scripts/lib/x_server.sh"

caption_pattern="^Kalorix \\(V${KALORIX_VERSION//./\\.}\\)\$"
screen_w=800 screen_h=600
start_x_server "$work/display" "${screen_w}x${screen_h}" || { echo "no X server"; exit 1; }
export DISPLAY=$x_display
start_window_manager || fail "openbox did not start"

# Starts the program at scale factor $1; sets `pid` and `main`.
start_program() {
    QT_SCALE_FACTOR=$1 LANG=$KALORIX_LANG "$program" &
    pid=$!
    main=$(window_named "$caption_pattern") || fail "no window at scale $1"
    active_is "$main" || fail "the window did not become active at scale $1"
}

# Alt+S ends the program with 0, which it does only while no box blocks the window.
end_program() {
    xdotool key alt+s
    ends_with_zero "$pid" "$1"
}

# Whether window $1 stands, frame included, centred on the screen, to a pixel: Qt rounds the
# scaled place and size each on its own.
centred() {
    outer_geometry "$1"
    local want_x=$(((screen_w - outer_w) / 2)) want_y=$(((screen_h - outer_h) / 2))
    ((outer_x - want_x <= 1 && want_x - outer_x <= 1 && outer_y - want_y <= 1 &&
        want_y - outer_y <= 1))
}

# Whether a window named $1 exists, mapped or not.
created() {
    xdotool search --name "$1" >/dev/null 2>&1
}

echo "--- keys typed ahead"
# Prints "listening" once it follows the top-level windows, then "unmapped" for each one taken
# off the screen: a box that opened has closed again. The last watch's words go first: the shell
# empties the file only as the watcher starts, and until then they would pass for this one's.
watch_windows() {
    rm -f "$work/windows"
    /usr/bin/python3 -u -c '
from Xlib import X, display
screen = display.Display()
screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
screen.sync()
print("listening")
while True:
    if screen.next_event().type == X.UnmapNotify:
        print("unmapped")
' >"$work/windows" &
    watcher=$!
    eventually grep -q listening "$work/windows" 2>/dev/null
}
unmapped() {
    grep -q unmapped "$work/windows" 2>/dev/null
}
start_program 1
for keys in "alt+i Return" "alt+i Escape" "Return Return" "Return Escape"; do
    # Keys reach the program only once the X server has given its window the focus back, which
    # may come a moment after the window manager names it the active one.
    eventually has_focus "$main" || fail "the window did not get the focus before $keys"
    watch_windows || fail "no watch on the windows"
    xdotool key --delay 0 $keys
    { eventually unmapped && active_is "$main"; } ||
        fail "the box opened by ${keys% *} stayed open after ${keys#* } typed right after it"
    kill "$watcher"
    wait "$watcher" 2>/dev/null || true
done
# A key typed right after the one that closes a box goes to the window below, as it would had it
# been typed there: the third Return opens the next error box.
eventually has_focus "$main" || fail "the window did not get the focus before Return Return Return"
watch_windows || fail "no watch on the windows"
xdotool key --delay 0 Return Return Return
{ eventually unmapped && next=$(window_named '^kalorix$') && active_is "$next"; } ||
    fail "Return typed right after the Return that closed an error box opened no error box"
kill "$watcher"
wait "$watcher" 2>/dev/null || true
xdotool key Escape
active_is "$main" || fail "the window is not active again after the second error box"
end_program "Alt+S after keys typed ahead"

# And Alt+S typed right after the Escape that closes the information message ends the program.
start_program 1
eventually has_focus "$main" || fail "the window did not get the focus before alt+i Escape alt+s"
xdotool key --delay 0 alt+i Escape alt+s
ends_with_zero "$pid" "alt+s typed right after the Escape that closed the information message"

for scale in 1 1.25 1.5; do
    echo "--- scale $scale"
    start_program "$scale"
    for box in information error; do
        if [[ $box == information ]]; then
            keys=alt+i name='^Informationen$'
        else
            keys=Return name='^kalorix$'
        fi
        for wm_state in running held; do
            [[ $wm_state == held ]] && kill -s STOP "$wm"
            xdotool key "$keys"
            if [[ $wm_state == held ]]; then
                eventually created "$name" || fail "no $box box while openbox is held"
                # Held for longer than the program waits for the window manager's word on the
                # frame, so that the box is framed only after the program has placed it.
                sleep 0.5
                kill -s CONT "$wm"
            fi
            if id=$(window_named "$name") && active_is "$id"; then
                eventually centred "$id" || true
                echo "$box box, openbox $wm_state: outer $outer on ${screen_w}x${screen_h}"
                centred "$id" || fail "the $box box at scale $scale, openbox $wm_state, stands at $outer"
                xdotool key Escape
            else
                fail "the $box box at scale $scale, openbox $wm_state, did not become active"
            fi
            active_is "$main" || fail "the window is not active again after the $box box"
        done
    done
    end_program "Alt+S at scale $scale"
done

kill "$wm"
wait "$wm" 2>/dev/null || true
kill "$x_server"
wait "$x_server" 2>/dev/null || true

if [[ $failures -ne 0 ]]; then
    failed
    exit 1
fi
echo "all passed"
