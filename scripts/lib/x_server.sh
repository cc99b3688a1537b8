# Sourced by what starts an X server of its own: scripts/x-session, and the test that takes the
# server away under the program.

# Starts Xvfb with one screen of $2 (1024x768 unless given), its log in $1.log and its display
# number in $1, a named pipe made here; sets `x_display` (":N") and `x_server`, its process id. Xvfb picks a free
# display itself (-displayfd), so that servers started side by side never race for one, and keeps
# serving when its last client disconnects (-noreset): a reset drops whoever connects in that
# moment.
start_x_server() {
    local number
    mkfifo "$1"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${2:-1024x768}x24" 3>"$1" >"$1.log" 2>&1 &
    x_server=$!
    if ! read -r -t 60 number <"$1"; then
        echo "Xvfb did not start:" >&2
        cat "$1.log" >&2
        return 1
    fi
    x_display=:$number
}
