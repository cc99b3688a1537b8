# Sourced by the scripts that drive the program in an X session: waiting that polls for the
# state it needs, the window manager, and the windows as xdotool sees them.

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
