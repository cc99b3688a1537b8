# Sourced by the tests of the program's windows under Wine, run as
#   TEST KALORIX-EXE PROGRAM-WINDOWS-EXE PREFIX
# Runs the test in an X session of its own with openbox, a Wine prefix ready, and gives it
# `executable` (the program's Windows path), `caption`, `caption_pattern`, `patience`,
# `read_windows` and `wine_env`, through which it runs each Wine command (see cmake/wine-env),
# and the checks' `fail` and `failed`.

here=$(dirname "$0")
if [[ -z "${KALORIX_UNDER_XVFB:-}" ]]; then
    export KALORIX_UNDER_XVFB=1
    exec "$here/../../scripts/x-session" "$0" "$@"
fi

program=$(realpath "$1")
program_windows=$(realpath "$2")
export WINEPREFIX=$3
wine_env=$here/../../cmake/wine-env
source "$here/../../scripts/lib/checks.sh"
source "$here/../../scripts/lib/x11.sh"
caption="Kalorix (V${KALORIX_VERSION:?set by the build})"
caption_pattern="^Kalorix \\(V${KALORIX_VERSION//./\\.}\\)\$"
# Wine is slow to start a program the first time in a prefix.
patience=60

trap 'kill $(jobs -p) 2>/dev/null || true; "$wine_env" wineserver -k 2>/dev/null || true' EXIT
unset QT_QPA_PLATFORM
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winewayland.drv='
"$here/../../cmake/wine-run" --display "$WINEPREFIX" cmd /c exit
start_window_manager || fail "openbox did not start"
executable=$("$wine_env" winepath -w "$program")

# The program's top-level windows, one a line (see program_windows.cpp), in `windows`; with $1,
# after sending that command.
read_windows() {
    windows=$(LC_ALL=C "$wine_env" wine "$program_windows" "$caption" "$@" 2>/dev/null | tr -d '\r')
}
