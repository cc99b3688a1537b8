#!/usr/bin/env bash
# The program's taskbar button under Wine, on an X server with openbox, the windows read through
# Windows' own API as the taskbar judges them (program_windows): one button, showing the
# application title, of the window that owns the main window, which owns the boxes; minimized
# from the main window's minimize box or from the button, the program keeps that one button and
# hides its windows, and restored from the button it shows them again in their state, the one
# last active active and taking keys; the close entry of the button's menu ends the program
# with 0.
#   taskbar_button_under_wine.sh KALORIX-EXE PROGRAM-WINDOWS-EXE PREFIX
set -euo pipefail

here=$(dirname "$0")
source "$here/program_windows.sh"

# The field $2 (handle, button, visible, owner, iconic, zoomed, rect, text) of the first window
# whose line matches the extended pattern $1.
field() {
    local line
    line=$(grep -E -- "$1" <<<"$windows" | head -n 1)
    if [[ $2 == handle ]]; then
        cut -d ' ' -f 1 <<<"$line"
    else
        grep -oE " $2=.*" <<<"$line" | sed -E "s/^ $2=//; s/ [a-z]+=.*//"
    fi
}
main_line=" text=${caption//[()]/.}\$"
box_line='button=0 visible=1 .* text=kalorix$'
buttons() { grep -c ' button=1 ' <<<"$windows" || true; }
show_windows() {
    echo "$1:"
    sed 's/^/    /' <<<"$windows"
}


# One taskbar button, showing the application title, of the window that owns the main window.
one_button() {
    show_windows "$1"
    [[ $(buttons) == 1 ]] || { fail "$1: $(buttons) taskbar buttons, not one"; return; }
    [[ $(field ' button=1 ' text) == kalorix ]] ||
        fail "$1: the taskbar button shows '$(field ' button=1 ' text)', not the application title"
    [[ $(field "$main_line" owner) == "$(field ' button=1 ' handle)" ]] ||
        fail "$1: the main window is not owned by the window with the button"
}
# Minimized: the window with the button iconic, the main window and the boxes hidden.
minimized() {
    read_windows && [[ $(field ' button=1 ' iconic) == 1 && $(field "$main_line" visible) == 0 ]] &&
        ! grep -qE -- "$box_line" <<<"$windows"
}
# Restored: the window with the button not iconic, the main window shown in its normal state.
restored() {
    read_windows && [[ $(field ' button=1 ' iconic) == 0 && $(field "$main_line" visible) == 1 ]] &&
        [[ $(field "$main_line" iconic)$(field "$main_line" zoomed) == 00 ]]
}

echo "--- the main window"
LC_ALL=C "$wine_env" wine "$executable" &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window captioned '$caption'"
active_is "$main" || fail "the window did not become active"
read_windows
one_button "started"

# From the main window's minimize box and from the button, each restored from the button.
for how in minimize minimize-button; do
    read_windows "$how"
    eventually minimized || fail "$how: the program is not minimized"
    one_button "after $how"
    read_windows restore-button
    eventually restored || fail "restored after $how: the main window is not shown as it was"
    one_button "restored after $how"
    active_is "$main" || fail "restored after $how: the main window is not active"
done

echo "--- the error box"
# Return on the empty field: the error box, owned by the main window, with no button of its own.
xdotool key Return
box=$(eventually box_window) || fail "no error box"
read_windows
one_button "with the error box"
[[ $(field "$box_line" owner) == "$(field "$main_line" handle)" ]] ||
    fail "the error box is not owned by the main window"
read_windows minimize-button
eventually minimized || fail "with the error box: the program is not minimized"
read_windows restore-button
eventually restored || fail "with the error box: the main window is not shown again"
grep -qE -- "$box_line" <<<"$windows" || fail "with the error box: the box is not shown again"
active_is "$box" || fail "with the error box: the box is not active again after the restore"
# The keys go where the focus was: Return closes the box, then Alt+S the main window.
xdotool key Return
active_is "$main" || fail "the main window is not active again after the error box"

echo "--- closed from the button"
read_windows close-button
ends_with_zero "$pid" "the close entry of the taskbar button's menu"
"$wine_env" wineserver -w

# Alt+S, after a minimize and restore, ends the program with 0.
LC_ALL=C "$wine_env" wine "$executable" &
pid=$!
main=$(window_named "$caption_pattern") || fail "no window captioned '$caption'"
read_windows minimize
eventually minimized || fail "the program is not minimized"
read_windows restore-button
eventually restored || fail "the main window is not shown again"
active_is "$main" || fail "the main window is not active after the restore"
xdotool key alt+s
ends_with_zero "$pid" "Alt+S after a restore"

if [[ $failures -ne 0 ]]; then
    echo "$failures failed"
    exit 1
fi
echo "all passed"
