#!/usr/bin/env bash
# Runs a QtTest program built for Windows under Wine, on Qt's Windows platform, in an X session
# of its own with openbox: Wine activates a window at once only where a window manager answers
# it, and waits two seconds for one otherwise. Without a console Qt sends the test's report to
# the debugger, so it goes to a file, which is printed afterwards.
#   qt_test_under_wine.sh WINE-PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail

here=$(dirname "$0")
if [[ -z "${KALORIX_UNDER_XVFB:-}" ]]; then
    export KALORIX_UNDER_XVFB=1
    exec "$here/../../scripts/x-session" "$0" "$@"
fi

prefix=$1
program=$2
shift 2
source "$here/../../scripts/lib/checks.sh"
source "$here/../../scripts/lib/x11.sh"
report=$(mktemp)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -f "$report"' EXIT

start_window_manager || { echo "openbox did not start"; exit 1; }
# The screen's density as Windows' display scaling sets it, KALORIX_WINE_LOGPIXELS pixels per inch:
# the prefix's LogPixels, which Wine reads as it starts, put back to 96 for the tests after.
logpixels() {
    "$here/../../cmake/wine-run" --display "$prefix" reg add 'HKCU\Control Panel\Desktop' \
        /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
if [[ -n "${KALORIX_WINE_LOGPIXELS:-}" ]]; then
    logpixels "$KALORIX_WINE_LOGPIXELS"
    trap 'kill $(jobs -p) 2>/dev/null || true; rm -f "$report"; logpixels 96' EXIT
fi
status=0
"$here/../../cmake/wine-run" --display "$prefix" "$program" -o "$report,txt" "$@" || status=$?
# Qt's Windows platform reports each window it cannot scale by the monitor's DPI; Wine has no
# such call.
grep -v 'EnableNonClientDpiScaling() failed' "$report" || true
exit "$status"
