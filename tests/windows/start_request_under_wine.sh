#!/usr/bin/env bash
# The start-up show request under Wine, on an X server with openbox, as `start /max` and
# `start /min` give it (STARTUPINFO's wShowWindow), the windows read through Windows' own API
# (program_windows): started as usual, the main window in its normal state; with /max,
# maximized; with /min, only the program's taskbar button, minimized, and restored from it the
# main window in its normal state at its size, where Alt+S closes it.
#   start_request_under_wine.sh KALORIX-EXE PROGRAM-WINDOWS-EXE PREFIX
set -euo pipefail

here=$(dirname "$0")
source "$here/program_windows.sh"

# The field $1 (button, visible, iconic, zoomed, rect, ...) of the main window.
main_field() {
    grep -F -- " text=$caption" <<<"$windows" | head -n 1 | grep -oE " $1=[^ ]*" | cut -d = -f 2
}
show_windows() {
    echo "$1:"
    sed 's/^/    /' <<<"$windows"
}
shown() { read_windows && [[ $(main_field visible) == 1 ]]; }
# The windows with a taskbar button; the field $1 of the first.
buttons() { grep -c ' button=1 ' <<<"$windows" || true; }
button_field() { grep -F ' button=1 ' <<<"$windows" | head -n 1 | grep -oE " $1=[^ ]*" | cut -d = -f 2; }
# The main window shown in the state $1, normal or maximized (zoomed); or the program minimized:
# its taskbar button's window iconic, the main window hidden.
state_is() {
    case $1 in
    normal) shown && [[ $(main_field iconic)$(main_field zoomed) == 00 ]] ;;
    maximized) shown && [[ $(main_field zoomed) == 1 ]] ;;
    minimized) read_windows && [[ $(button_field iconic) == 1 && $(main_field visible) == 0 ]] ;;
    esac
}

# Alt+S closes the main window, which ends the program; `start` leaves no process of ours to
# wait for, and its exit code is held elsewhere. Wine names its processes by their Windows paths;
# only those of this prefix count, since other tests run a kalorix.exe of their own meanwhile.
program_gone() {
    local process
    for process in $(pgrep -f '^[A-Za-z]:.*kalorix\.exe'); do
        if tr '\0' '\n' <"/proc/$process/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            return 1
        fi
    done
}
close_with_alt_s() {
    local main
    main=$(window_named "$caption_pattern") || fail "no window to close $1"
    active_is "$main" || fail "the window is not active $1"
    xdotool key alt+s
    eventually program_gone || fail "Alt+S did not end the program $1"
    "$wine_env" wineserver -w
}

for how in usual /max /min; do
    echo "--- started $how"
    if [[ $how == usual ]]; then
        LC_ALL=C "$wine_env" wine "$executable" &
    else
        LC_ALL=C "$wine_env" wine cmd /c start "$how" "$executable" &
    fi
    expected=$(case $how in usual) echo normal ;; /max) echo maximized ;; /min) echo minimized ;; esac)
    eventually state_is "$expected" || fail "started $how, the main window is not $expected"
    show_windows "started $how"
    if [[ $how == /min ]]; then
        # Restored as by a click on its taskbar button: in its normal state, at its size.
        [[ $(buttons) == 1 ]] || fail "started /min, the program has $(buttons) taskbar buttons, not one"
        read_windows restore-button
        eventually state_is normal || fail "restored after /min, the window is not in its normal state"
        show_windows "restored after /min"
        [[ $(main_field rect) == 327x220+* ]] ||
            fail "restored after /min, the window stands at $(main_field rect)"
    fi
    close_with_alt_s "after starting $how"
done

if [[ $failures -ne 0 ]]; then
    failed
    exit 1
fi
echo "all passed"
