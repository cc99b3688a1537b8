# Sourced by the scripts that drive the program in an X session: waiting that polls for the
# state it needs, the window manager, the windows as xdotool sees them (by name, active or
# focused, their outer geometry, frame included, and their pictures), and the program's end with
# its exit code; `fail` comes from checks.sh.

# Seconds that any one thing may take to happen; a loaded machine with a sanitizer build takes
# its time, and a passing run waits no longer than it must.
patience=${patience:-30}

# Runs "$@" every tenth of a second until it succeeds, for up to $patience seconds.
eventually() {
    local deadline=$((SECONDS + patience))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

managed() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts openbox, its process id in `wm`, and waits until it manages the screen.
start_window_manager() {
    openbox >/dev/null 2>&1 &
    wm=$!
    eventually managed
}

# The id of a visible window whose name matches $1; fails while there is none.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [[ -n "$id" ]] && echo "$id"
}

is_active() {
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]
}

# Waits for a visible window whose name matches $1; prints its id.
window_named() {
    eventually visible_window "$1"
}

# The Windows program's error box under Wine: of the windows titled "kalorix", the one with a
# size; the other is the program's window with the taskbar button, which has none.
box_window() {
    local id width
    for id in $(xdotool search --onlyvisible --name '^kalorix$' 2>/dev/null); do
        width=$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')
        ((width > 1)) && { echo "$id"; return 0; }
    done
    return 1
}

# Waits for process $1 to end and sets `code` to its exit code ("running" if it does not end).
# Runs in this shell, the only one that can collect its child's exit code.
wait_for_exit() {
    code=running
    eventually ended "$1" || return 0
    code=0
    wait "$1" || code=$?
}

# Waits for process $1 to end with exit code 0, else fails with "$2" and ends it if it runs on.
ends_with_zero() {
    wait_for_exit "$1"
    [[ "$code" == 0 ]] && return 0
    fail "$2: exit code $code"
    if [[ "$code" == running ]]; then
        kill -s KILL "$1"
        wait "$1" || true
    fi
}

ended() {
    ! kill -0 "$1" 2>/dev/null
}

has_focus() {
    [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}

# Waits until the active window is $1.
active_is() {
    eventually is_active "$1"
}

# Sets the outer size and position of window $1, the window manager's frame included.
outer_geometry() {
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ {print "x=" $2+0} /Absolute upper-left Y/ {print "y=" $2+0}
        /Width/ {print "w=" $2+0} /Height/ {print "h=" $2+0}')"
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    outer_w=$((w + left + right)) outer_h=$((h + top + bottom))
    outer_x=$((x - left)) outer_y=$((y - top))
    outer="${outer_w}x${outer_h}+${outer_x}+${outer_y}"
}

# Whether window $1's outer geometry is $2.
outer_geometry_is() {
    outer_geometry "$1"
    [[ "$outer" == "$2" ]]
}

# Takes the picture of window $1 into file $2 and succeeds once program $3 has taken in what it
# was sent: all its threads wait, and the picture is the one taken a moment before (a window
# just mapped may not have painted yet).
settled_picture() {
    local state status=0
    import -silent -window "$1" "$2.new.png" 2>/dev/null || return 1
    for state in $(ps -L -o stat= -p "$3"); do
        [[ $state == S* ]] || { mv "$2.new.png" "$2"; return 1; }
    done
    [[ -f $2 ]] && compare -metric AE "$2" "$2.new.png" null: 2>/dev/null || status=1
    mv "$2.new.png" "$2"
    return "$status"
}

# Takes the picture of window $1 into file $3 and prints the rectangle, as WxH+X+Y within the
# window, in which it differs from the picture in file $2; fails while they are the same.
changed_area() {
    local status=0
    import -silent -window "$1" "$3" 2>/dev/null || return 1
    compare "$2" "$3" -compose src -highlight-color white -lowlight-color black "$3.diff.png" \
        2>/dev/null || status=$?
    ((status == 1)) || return 1
    identify -format '%@' "$3.diff.png"
}
