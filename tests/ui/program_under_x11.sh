#!/usr/bin/env bash
# The real program on a real X server (Xvfb) and a session bus of its own, with Debian's openbox
# as window manager, driven by xdotool: the launcher's start-up feedback ended, its caption, icon
# name and icon sizes, outer size and place, an error box and its caption, Qt's command-line
# options ignored, a double click that opens the error box, and the ways out, each with exit code
# 0, the end of the session by a signal among them. Once more without a window manager, where the
# program must activate itself for the focus to reach the selected radio item; and on an X server
# of its own that goes away under it.
#   program_under_x11.sh PATH-TO-KALORIX
set -euo pipefail

if [[ -z "${KALORIX_UNDER_XVFB:-}" ]]; then
    export KALORIX_UNDER_XVFB=1
    exec "$(dirname "$0")/../../scripts/x-session" "$0" "$@"
fi

program=$(realpath "$1")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
# The program reads its decimal separator from here; the tools need no locale.
export KALORIX_LANG=de_DE.UTF-8
source "$(dirname "$0")/../../scripts/lib/checks.sh"
source "$(dirname "$0")/../../scripts/lib/x11.sh"
source "$(dirname "$0")/../../scripts/lib/x_server.sh"

# The main window's caption, with the version the build gives the program.
caption="Kalorix (V${KALORIX_VERSION:?set by the build})"
caption_pattern="^Kalorix \\(V${KALORIX_VERSION//./\\.}\\)\$"

# The window that is active other than $1; fails while there is none, as there may be for a
# moment between two windows.
other_active() {
    local id
    id=$(xdotool getactivewindow 2>/dev/null) || return 1
    [[ "$id" != "$1" ]] && echo "$id"
}

# The value of property $2 of window $1, as xprop writes it after its " = ".
property() {
    xprop -id "$1" "$2" | sed -n 's/^[^=]*= //p'
}

# Window $1 carries the application title as its icon name in both of X11's places, for a task
# bar or window list to show; $2 says which window it is.
icon_name_is_title() {
    local name
    for name in WM_ICON_NAME _NET_WM_ICON_NAME; do
        [[ "$(property "$1" $name)" == '"kalorix"' ]] ||
            fail "the $2's $name is $(property "$1" $name), not the application title"
    done
}

echo "--- with a window manager"
start_window_manager || fail "openbox did not start"
# Started as a launcher starts it, with start-up feedback: the program ends the feedback once its
# window is there.
"$(dirname "$0")/startup_messages.py" "$patience" >"$work/startup" &
listener=$!
listening() { grep -q '^listening$' "$work/startup"; }
eventually listening || fail "nothing listens for startup-notification messages"
startup_id="kalorix-under-x11-$$_TIME0"
DESKTOP_STARTUP_ID=$startup_id LANG=$KALORIX_LANG "$program" &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window captioned '$caption'"
active_is "$main" || fail "the window did not become active"
wait "$listener" || true
echo "startup-notification messages: $(tr '\n' '|' <"$work/startup")"
grep -qxF "remove: ID=$startup_id" "$work/startup" ||
    fail "the program did not end the launcher's start-up feedback for $startup_id"
# The caption is the window's own; the icon name is the application title.
[[ "$(property "$main" _NET_WM_NAME)" == "\"$caption\"" ]] ||
    fail "the window's caption became $(property "$main" _NET_WM_NAME)"
icon_name_is_title "$main" "main window"
# The icon in the icon theme's sizes up to 128 pixels, for title bars and for docks.
icon_sizes=$(xprop -id "$main" _NET_WM_ICON | sed -n 's/^.*Icon (\([0-9]*\) x \([0-9]*\)).*$/\1x\2/p' |
    sort -n | tr '\n' ' ')
echo "icon sizes: $icon_sizes"
for size in 16 24 32 48 64 128; do
    [[ " $icon_sizes" == *" ${size}x$size "* ]] || fail "the window offers no icon of $size pixels"
done
# What the window looks like, to hold a window started with arguments against.
rm -f "$work/plain.png"
eventually settled_picture "$main" "$work/plain.png" "$pid" || fail "the window kept changing"
# The window stands at its outer size, frame included, centred on the screen.
centred="327x220+$(((1024 - 327) / 2))+$(((768 - 220) / 2))"
outer=unknown w=0 h=0 x=0 y=0 left=0 right=0 top=0 bottom=0
eventually outer_geometry_is "$main" "$centred" || true
echo "client ${w}x${h}+${x}+${y}, frame $left $right $top $bottom, outer $outer"
[[ "$outer" == "$centred" ]] || fail "outer geometry $outer, not $centred"

# Into the input, a lone minus sign, Enter: the error box, captioned with the title.
xdotool key Tab minus Return
box=$(window_named '^kalorix$') || fail "no error box captioned 'kalorix'"
active_is "$box" || fail "the error box did not become active"
icon_name_is_title "$box" "error box"
xdotool key Return
active_is "$main" || fail "the window is not active again after the error box"
# Alt+Shift+I opens the information message, Escape closes it.
xdotool key alt+shift+i
info=$(window_named '^Informationen$') || fail "no information message"
icon_name_is_title "$info" "information message"
xdotool key Escape
active_is "$main" || fail "the window is not active again after the information message"
xdotool key alt+s
ends_with_zero "$pid" "Alt+S after an error box"

# The program takes no command-line arguments, Qt's own options among them: with them it shows
# the same window, captioned and classed as without, on X11, and closes with 0.
LANG=$KALORIX_LANG "$program" -title Hallo -name xyz -reverse -style windows \
    -qwindowgeometry 200x100+0+0 -platform offscreen -anything &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window captioned '$caption' with arguments"
active_is "$main" || fail "the window did not become active with arguments"
[[ "$(property "$main" WM_CLASS)" == '"kalorix", "kalorix"' ]] ||
    fail "with arguments the window's class is $(property "$main" WM_CLASS)"
eventually outer_geometry_is "$main" "$centred" || fail "with arguments the window stands at $outer"
rm -f "$work/with-arguments.png"
eventually settled_picture "$main" "$work/with-arguments.png" "$pid" ||
    fail "the window with arguments kept changing"
compare -metric AE "$work/plain.png" "$work/with-arguments.png" null: 2>/dev/null ||
    fail "with arguments the window looks other than without"
xdotool key alt+s
ends_with_zero "$pid" "Alt+S with arguments"

# Enter on the selected item converts; the empty input shows the error box. Closed by the
# window manager (Alt+F4), the program ends with 0 all the same.
LANG=$KALORIX_LANG "$program" &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window on the second start"
active_is "$main" || fail "the window did not become active on the second start"
xdotool key Return
window_named '^kalorix$' >/dev/null || fail "Enter on the empty input showed no error box"
xdotool key space
active_is "$main" || fail "the window is not active again after the error box"
xdotool key alt+F4
ends_with_zero "$pid" "Alt+F4"

# A double click on Berechnen with an input that does not convert: the error box opens under the
# pointer, and the second click, landing on its OK button, does not answer it. Enter does; Alt+S
# then closes the window. Had the second click answered the box, Enter would have opened the
# next one, and Alt+S would find the window disabled.
LANG=$KALORIX_LANG "$program" &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window for the double click"
active_is "$main" || fail "the window did not become active for the double click"
outer_geometry "$main"
# Berechnen spans 208 to 303 and 77 to 104 of the client area, the heading 8 to 303 and 8 to 55.
berechnen=($((x + 208)) $((y + 77)) $((x + 303)) $((y + 104)))
heading_x=$((x + 8 + 295 / 2)) heading_y=$((y + 8 + 47 / 2))
box_gone() { ! visible_window '^kalorix$' >/dev/null && is_active "$main"; }
xdotool key Tab minus Return
box=$(window_named '^kalorix$') || fail "no error box before the double click"
active_is "$box" || fail "the error box before the double click did not become active"
# Where the OK button lies within the box is Qt's layout,
# which differs between Qt's releases (Qt 6.8 draws the icon at the style's 48 pixels, Qt 6.4 at
# 32, and the box grows with it). Held down by Space, the focused OK button is drawn pressed:
# what that changes in the box's picture is the button.
rm -f "$work/released.png"
eventually settled_picture "$box" "$work/released.png" "$pid" || fail "the error box kept changing"
xdotool keydown space
ok=$(eventually changed_area "$box" "$work/released.png" "$work/pressed.png") ||
    fail "Space drew nothing pressed in the error box"
outer_geometry "$box"
xdotool keyup space
eventually box_gone || fail "Space on the OK button did not answer the error box"
IFS='x+' read -r ok_w ok_h ok_x ok_y <<<"${ok:-0x0+0+0}"
ok=($((x + ok_x)) $((y + ok_y)) $((x + ok_x + ok_w)) $((y + ok_y + ok_h)))
# The box stands centred on the screen, wherever the window stands: the window is moved so that
# the middle of Berechnen lies on the middle of the OK button, and Berechnen taken from there.
move_x=$(((ok[0] + ok[2] - berechnen[0] - berechnen[2]) / 2))
move_y=$(((ok[1] + ok[3] - berechnen[1] - berechnen[3]) / 2))
outer_geometry "$main"
want_x=$((x + move_x)) want_y=$((y + move_y))
xdotool windowmove "$main" "$want_x" "$want_y"
moved() { outer_geometry "$main"; ((x == want_x && y == want_y)); }
eventually moved || fail "the window did not move to ${want_x},${want_y} but to ${x},${y}"
berechnen=($((x + 208)) $((y + 77)) $((x + 303)) $((y + 104)))
heading_x=$((x + 8 + 295 / 2)) heading_y=$((y + 8 + 47 / 2))
echo "Berechnen ${berechnen[*]}, the OK button of the error box ${ok[*]}"
# Both clicks of the double click go to the middle of where OK lies over Berechnen.
spot_left=$((berechnen[0] > ok[0] ? berechnen[0] : ok[0]))
spot_top=$((berechnen[1] > ok[1] ? berechnen[1] : ok[1]))
spot_right=$((berechnen[2] < ok[2] ? berechnen[2] : ok[2]))
spot_bottom=$((berechnen[3] < ok[3] ? berechnen[3] : ok[3]))
berechnen_x=$(((spot_left + spot_right) / 2)) berechnen_y=$(((spot_top + spot_bottom) / 2))
((spot_right - spot_left >= 4 && spot_bottom - spot_top >= 4)) ||
    fail "the OK button of the error box lies nowhere over Berechnen"
# A single click there answers the box: its OK button lies there.
xdotool key Return
box=$(window_named '^kalorix$') || fail "no error box for the single click"
active_is "$box" || fail "the error box for the single click did not become active"
xdotool mousemove "$berechnen_x" "$berechnen_y" click 1
eventually box_gone || fail "the OK button of the error box is not where Berechnen is"
box_there() { visible_window '^kalorix$' >/dev/null; }
# Escape answers a box that is there and active and does nothing in the window.
box_closed() {
    local open
    if open=$(visible_window '^kalorix$'); then
        is_active "$open" && xdotool key Escape
        return 1
    fi
    is_active "$main"
}
# Both clicks within the double-click interval (400 ms), the second one after the box is there;
# a try that took longer proves nothing and is made again.
double_clicked=
for attempt in 1 2 3 4 5 6 7 8; do
    # Away from the last click, so that the first click of the pair begins a double click.
    xdotool mousemove "$heading_x" "$heading_y" click 1 mousemove "$berechnen_x" "$berechnen_y"
    started=$(date +%s%N)
    xdotool click 1
    until box_there || (($(date +%s%N) - started > 300000000)); do :; done
    xdotool click 1
    if (($(date +%s%N) - started < 300000000)); then
        double_clicked=$attempt
        break
    fi
    eventually box_closed || fail "the error box stayed open after a slow try"
done
echo "double click on Berechnen on attempt ${double_clicked:-none}"
if [[ -n $double_clicked ]]; then
    xdotool key Return
    active_is "$main" || fail "the window is not active again after the double click"
    xdotool key alt+s
    wait_for_exit "$pid"
    [[ "$code" == 0 ]] || fail "the second click of a double click answered the error box"
else
    fail "no double click within the interval in $attempt tries"
fi
if ! ended "$pid"; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
fi

# An executable whose name gives an empty title: its error box shows an empty caption, not the
# executable's name.
cp "$program" "$work/.kalorix"
LANG=$KALORIX_LANG "$work/.kalorix" &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window for .kalorix"
active_is "$main" || fail "the window of .kalorix did not become active"
xdotool key Return
box=$(eventually other_active "$main") || { fail "no error box of .kalorix became active"; box=$main; }
caption=$(xprop -id "$box" _NET_WM_NAME | sed 's/^[^=]*= //')
echo "error box caption of .kalorix: $caption"
[[ "$caption" == '" "' ]] || fail "the error box of .kalorix is captioned $caption"
xdotool key Return
active_is "$main" || fail "the window of .kalorix is not active again"
xdotool key alt+s
ends_with_zero "$pid" ".kalorix"
# The end of the session: SIGTERM, SIGHUP or SIGINT ends the program at once with 0, also while
# a box runs its own loop. Started as from a terminal, with every signal at its default: a
# script's background job would ignore SIGINT.
for signal in TERM HUP INT; do
    for open in nothing error-box information; do
        LANG=$KALORIX_LANG env --default-signal "$program" &
        pid=$!
        main=$(window_named "$caption_pattern") || fail "no window before SIG$signal"
        active_is "$main" || fail "the window did not become active before SIG$signal"
        case $open in
        error-box)
            xdotool key Return
            window_named '^kalorix$' >/dev/null || fail "no error box before SIG$signal"
            ;;
        information)
            xdotool key alt+i
            window_named '^Informationen$' >/dev/null || fail "no information before SIG$signal"
            ;;
        esac
        kill -s "$signal" "$pid"
        ends_with_zero "$pid" "SIG$signal with $open open"
    done
done

# A signal that the program was started to ignore, as nohup ignores SIGHUP, stays ignored.
LANG=$KALORIX_LANG env --ignore-signal=HUP "$program" &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window under nohup"
active_is "$main" || fail "the window did not become active under nohup"
kill -s HUP "$pid"
xdotool key alt+i
window_named '^Informationen$' >/dev/null || fail "no information message after an ignored SIGHUP"
xdotool key Escape
active_is "$main" || fail "the window is not active again after an ignored SIGHUP"
xdotool key alt+s
ends_with_zero "$pid" "Alt+S after an ignored SIGHUP"

kill "$wm"
wait "$wm" 2>/dev/null || true

echo "--- without a window manager"
# Away from the window, the pointer gives it no keys of its own accord.
xdotool mousemove 0 0
LANG=$KALORIX_LANG "$program" &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window without a window manager"
eventually has_focus "$main" || fail "the window did not get the focus without a window manager"
# The focus is on the selected radio item, where S alone closes the window.
xdotool key s
ends_with_zero "$pid" "S on the selected item without a window manager"

echo "--- the X server going away"
# A server of its own, ended under the program while it shows its window and while it shows a
# box: the program ends at once with 0.
for open in nothing error-box; do
    if ! start_x_server "$work/display-$open"; then
        fail "no X server of its own for $open"
        continue
    fi
    DISPLAY=$x_display LANG=$KALORIX_LANG "$program" &
    pid=$!
    main=$(DISPLAY=$x_display window_named "$caption_pattern") ||
        fail "no window on a server of its own"
    DISPLAY=$x_display eventually has_focus "$main" || fail "no focus on a server of its own"
    if [[ $open == error-box ]]; then
        DISPLAY=$x_display xdotool key Return
        DISPLAY=$x_display window_named '^kalorix$' >/dev/null ||
            fail "no error box on a server of its own"
    fi
    kill "$x_server"
    wait "$x_server" 2>/dev/null || true
    ends_with_zero "$pid" "the X server went away with $open open"
done

if [[ $failures -ne 0 ]]; then
    failed
    exit 1
fi
echo "all passed"
