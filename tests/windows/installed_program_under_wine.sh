#!/usr/bin/env bash
# The Windows program as a user gets it, on Windows's own API under Wine: the installer's
# version information; an older version installed silently into a fresh Wine prefix, on an X
# server with openbox, and the installer run over it, which must remove the old version first;
# what Apps & Features shows of it, with the registry types Windows documents; the installed
# program's version information and application manifest, the licences beside it, the German
# Start-menu entries; installing and uninstalling while the program runs, which must change
# nothing and fail; the installed program driven
# with xdotool, its texts read through the clipboard (Wine's programs are not on the
# accessibility bus): caption, outer size and place, the start focus, a conversion under a
# German and an English locale, the error box, the information message, the ways out with exit
# code 0, and a change of the regional settings; an installation into another folder through the
# installer's pages while the program runs, which must ask to close it, remove the first
# installation and offer to start the new one; then the uninstaller, which must leave nothing
# behind.
#   installed_program_under_wine.sh SETUP-EXE OLD-SETUP-EXE OLD-ONLY-FILE SETTING-CHANGE-EXE \
#       WINDOW-RECT-EXE VERSION-INFO-EXE MANIFEST-INFO-EXE WINDOW-TEXTS-EXE PREFIX
# OLD-SETUP-EXE installs an older version with the file OLD-ONLY-FILE beside the program.
set -euo pipefail

here=$(dirname "$0")
if [[ -z "${KALORIX_UNDER_XVFB:-}" ]]; then
    export KALORIX_UNDER_XVFB=1
    exec "$here/../../scripts/x-session" "$0" "$@"
fi

setup=$(realpath "$1")
old_setup=$(realpath "$2")
old_only=$3
setting_change=$(realpath "$4")
window_rect=$(realpath "$5")
version_info=$(realpath "$6")
manifest_info=$(realpath "$7")
window_texts=$(realpath "$8")
export WINEPREFIX=$9
# Each Wine command runs through cmake/wine-env.
wine_env=$here/../../cmake/wine-env
version=$(basename "$setup" | sed -n 's/^Kalorix-\(.*\)-setup\.exe$/\1/p')
source "$here/../../scripts/lib/checks.sh"
source "$here/../../scripts/lib/x11.sh"

# The main window's caption, with the version the build gives the program.
caption="Kalorix (V${KALORIX_VERSION:?set by the build})"
caption_pattern="^Kalorix \\(V${KALORIX_VERSION//./\\.}\\)\$"
# Wine is slow to start a program the first time in a prefix.
patience=60

trap 'kill $(jobs -p) 2>/dev/null || true; "$wine_env" wineserver -k 2>/dev/null || true' EXIT
unset QT_QPA_PLATFORM
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=' # no offer to install Mono or Gecko

# A fresh prefix each time, made as the other Windows tests make theirs; its Wine ends before
# the next starts, on this display.
rm -rf "$WINEPREFIX"
"$here/../../cmake/wine-run" --display "$WINEPREFIX" cmd /c exit
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Kalorix"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kalorix"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalorix'

start_window_manager || fail "openbox did not start"

# The version information of a file as Windows reads it, one NAME=VALUE a line.
version_information() {
    LC_ALL=C "$wine_env" wine "$version_info" "$("$wine_env" winepath -w "$1" 2>/dev/null)" |
        tr -d '\r'
}
# Holds the version information of $1 to the NAME=PATTERN lines that follow (extended regular
# expressions for the whole value).
version_information_is() {
    local file=$1 information expectation
    shift
    information=$(version_information "$file") || true
    echo "$(basename "$file"): $(paste -sd ';' <<<"$information")"
    for expectation in "$@"; do
        grep -qxE "${expectation%%=*}=${expectation#*=}" <<<"$information" ||
            fail "$(basename "$file"): ${expectation%%=*} is not ${expectation#*=}"
    done
}
four_numbers=$(sed 's/$/.0.0.0/' <<<"$version" | cut -d . -f 1-4)
copyright='Copyright \(C\) [0-9]{4} Kalorix-Entwickler'
version_information_is "$setup" "language=1031" "ProductName=Kalorix" \
    "CompanyName=Kalorix-Entwickler" "FileDescription=.+" "LegalCopyright=$copyright" \
    "ProductVersion=${version//./\\.}" "file version numbers=${four_numbers//./\\.}"

# The uninstall entry's value NAME as TYPE VALUE.
registered() {
    LC_ALL=C "$wine_env" wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1  *\(REG_[A-Z_]*\)  *\(.*\)$/\1 \2/p"
}

echo "--- installing an older version"
LC_ALL=C "$wine_env" wine "$old_setup" /S || fail "the older installer ended with exit code $?"
[[ -f "$folder/$old_only" ]] || fail "the older version did not install $old_only"
old_version=$(registered DisplayVersion)
[[ -n $old_version && $old_version != "REG_SZ $version" ]] ||
    fail "the older installer registered the version '$old_version'"

echo "--- installing over it"
LC_ALL=C "$wine_env" wine "$setup" /S || fail "the installer ended with exit code $?"
[[ ! -e "$folder/$old_only" ]] || fail "$old_only of the older version is still there"
[[ -f "$folder/kalorix.exe" ]] || fail "no kalorix.exe in Program Files\\Kalorix"
[[ -f "$folder/platforms/qwindows.dll" ]] || fail "no Windows platform plugin beside the program"
[[ -f "$start_menu/Kalorix.lnk" ]] || fail "no Start-menu entry Kalorix"
# What Apps & Features shows and offers: TYPE and the whole VALUE, an extended regular expression.
windows_folder='C:\\Program Files\\Kalorix'
uninstaller="\"$windows_folder\\\\Uninstall\\.exe\""
entries=(
    "DisplayName|REG_SZ|Kalorix"
    "DisplayVersion|REG_SZ|${version//./\\.}"
    "Publisher|REG_SZ|Kalorix-Entwickler"
    "DisplayIcon|REG_SZ|$windows_folder\\\\kalorix\\.exe"
    "InstallLocation|REG_SZ|$windows_folder"
    "UninstallString|REG_SZ|$uninstaller"
    "QuietUninstallString|REG_SZ|$uninstaller /S"
    "URLInfoAbout|REG_SZ|https://[^ ]+"
    "HelpLink|REG_SZ|https://[^ ]+"
    "NoModify|REG_DWORD|0x1"
    "NoRepair|REG_DWORD|0x1"
    "EstimatedSize|REG_DWORD|0x[0-9a-f]+"
)
for entry in "${entries[@]}"; do
    IFS='|' read -r name type value <<<"$entry"
    found=$(registered "$name")
    [[ $found =~ ^$type\ $value$ ]] || fail "Apps & Features: $name is '$found', not $type $value"
done
# The size it shows, in KiB, is that of the installed folder.
estimated=$(($(registered EstimatedSize | cut -d ' ' -f 2)))
installed=$(du -sk "$folder" | cut -f 1)
echo "estimated size $estimated KiB, installed $installed KiB"
((estimated * 100 >= installed * 95 && estimated * 100 <= installed * 105)) ||
    fail "Apps & Features shows $estimated KiB, but the program takes $installed KiB"
version_information_is "$folder/kalorix.exe" "language=1031" "ProductName=Kalorix" \
    "LegalCopyright=$copyright" "ProductVersion=${version//./\\.}"

# What Windows reads of a program's application manifest as it starts it, one NAME=VALUE a line.
manifest_information() {
    LC_ALL=C "$wine_env" wine "$manifest_info" "$("$wine_env" winepath -w "$1" 2>/dev/null)" |
        tr -d '\r'
}
# The versions of Windows the program knows: 7, 8, 8.1, and 10 with 11.
supported_windows=(
    "7|35138b9a-5d96-4fbd-8e2d-a2440225f93a"
    "8|4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38"
    "8.1|1f676c76-80e1-4239-95bb-83d0f6d0da78"
    "10 and 11|8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"
)
manifest=$(manifest_information "$folder/kalorix.exe") || true
echo "kalorix.exe's manifest: $(paste -sd ';' <<<"$manifest")"
for windows in "${supported_windows[@]}"; do
    grep -qix "supportedOS={${windows#*|}}" <<<"$manifest" ||
        fail "kalorix.exe does not declare that it knows Windows ${windows%%|*}"
done
# Drawn for each screen's density, as Qt sets at start-up: per monitor, version 2 first, and
# the per-monitor flag of the Windows versions before that.
grep -qiE '^dpiAwareness= *PerMonitorV2 *(,|$)' <<<"$manifest" ||
    fail "kalorix.exe's manifest does not ask for per-monitor density awareness, version 2"
grep -qiE '^dpiAware= *true */ *pm *$' <<<"$manifest" ||
    fail "kalorix.exe's manifest does not declare per-monitor awareness to older Windows"
manifest=$(manifest_information "$setup") || true
echo "the installer's manifest: $(paste -sd ';' <<<"$manifest")"
grep -qiE '^dpiAware= *true *$' <<<"$manifest" ||
    fail "the installer's manifest does not declare itself aware of the screen's density"

# The licences that the licence page names, beside the program, by their titles.
licences=(
    "LGPL-3.txt|GNU LESSER GENERAL PUBLIC LICENSE"
    "GPL-3.txt|GNU GENERAL PUBLIC LICENSE"
)
for licence in "${licences[@]}"; do
    file="$folder/${licence%%|*}"
    [[ -f "$file" ]] || { fail "no ${licence%%|*} beside the program"; continue; }
    head -n 5 "$file" | tr -d '\r' | grep -qxE " *${licence#*|} *" ||
        fail "${licence%%|*} is not the ${licence#*|}"
    head -n 5 "$file" | grep -q "Version 3" || fail "${licence%%|*} is not version 3"
done
# The Start-menu folder holds the program and its uninstaller, both named in German.
entries_found=$(cd "$start_menu" && ls)
[[ "$(sort <<<"$entries_found" | paste -sd '|')" == "Kalorix deinstallieren.lnk|Kalorix.lnk" ]] ||
    fail "the Start-menu folder holds $(paste -sd ',' <<<"$entries_found")"

# The text on the clipboard, as Wine hands it to X.
clipboard() {
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

# Puts a mark on the clipboard, to see when a copy has replaced it. xclip stays behind to serve
# it, and must not hold the output of a command substitution open.
mark_clipboard() {
    printf 'none' | xclip -i -selection clipboard >/dev/null 2>&1
}

# Copies the output field: from the input field, Tab leads there past the three buttons, and
# selects all of it.
copied_output() {
    mark_clipboard
    xdotool key Tab Tab Tab Tab ctrl+c
    eventually test "$(clipboard)" != none
    clipboard
}

# Starts the installed program with the Unix locale $1, which Wine makes the user's, from the
# folder $2 (Program Files\Kalorix unless given); `pid`, and `main`, its window.
start_program() {
    LC_ALL=$1 "$wine_env" wine "${2:-C:\\Program Files\\Kalorix}\\kalorix.exe" &
    pid=$!
    if ! main=$(window_named "$caption_pattern"); then
        fail "no window captioned '$caption' ($1)"
        exit 1
    fi
    active_is "$main" || fail "the window did not become active ($1)"
    # Keys go where X sends them, to the window once it has the input focus.
    eventually has_focus "$main" || fail "the window did not get the input focus ($1)"
}

echo "--- German"
start_program de_DE.UTF-8

# The window's rectangle as Windows has it, frame included, and its client area. Where the
# window manager draws the frame, Wine keeps the Windows borders inside it and puts the
# manager's around them, so X's view of the outer size is not Windows's.
centred="327x220+$(((1024 - 327) / 2))+$(((768 - 220) / 2))"
rectangle() {
    LC_ALL=C "$wine_env" wine "$window_rect" "$caption" | tr -d '\r'
}
rectangle_is() {
    [[ "$(rectangle)" == "$1 "* ]]
}
eventually rectangle_is "$centred" || true
echo "window and client area: $(rectangle)"
rectangle_is "$centred" || fail "the window's rectangle is $(rectangle), not $centred"
# The focus starts on the selected item, °C in °F: Space there keeps the direction, and Tab
# leads on into the input field.
xdotool key space Tab 3 7 Return
result=$(copied_output) || true
[[ "$result" == "98,60" ]] || fail "37 °C gave '$result' under a German locale, not 98,60"

# Back into the input field, all of it selected; a lone minus sign is no number.
xdotool key Tab Tab minus Return
box=$(eventually box_window) || fail "no error box captioned 'kalorix'"
active_is "$box" || fail "the error box did not become active"
mark_clipboard
xdotool key ctrl+c
eventually test "$(clipboard)" != none || true
grep -qF "'-' ist kein gültiger Gleitkommawert." <<<"$(clipboard)" ||
    fail "the error box says '$(clipboard)'"
xdotool key Return
active_is "$main" || fail "the window is not active again after the error box"
# The focus is back in the input field, which holds the minus sign.
xdotool key End BackSpace 1 0 0 Return
result=$(copied_output) || true
[[ "$result" == "212,00" ]] || fail "after the error box 100 °C gave '$result', not 212,00"

xdotool key alt+i
window_named '^Informationen$' >/dev/null || fail "no information message"
xdotool key Escape
active_is "$main" || fail "the window is not active again after the information message"

echo "--- installing while it runs"
# Neither an installation over it nor one into another folder, which would remove this one, may
# touch anything while the program runs; silently, each must end with an exit code that says so.
installed_state() {
    (cd "$drive_c" && find . -path ./windows -prune -o -path ./users -prune -o -type f -print |
        sort | xargs -d '\n' md5sum)
    LC_ALL=C "$wine_env" wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r'
}
# Runs "$@", which must fail and leave the installation as it was; $what names it.
refused_while_running() {
    local before status=0
    before=$(installed_state)
    LC_ALL=C "$wine_env" wine "$@" >/dev/null 2>&1 || status=$?
    ((status != 0)) || fail "$what while Kalorix runs ended with exit code 0"
    [[ "$(installed_state)" == "$before" ]] || fail "$what while Kalorix runs changed the installation"
    [[ "$what" == uninstalling || ! -e "$drive_c/Anderswo" ]] ||
        fail "$what while Kalorix runs left the folder C:\\Anderswo"
}
what="installing over it" refused_while_running "$setup" /S
what="installing into another folder" refused_while_running "$setup" /S '/D=C:\Anderswo'
active_is "$main" || fail "the window is not active after the installers"
xdotool key alt+s
ends_with_zero "$pid" "Alt+S"

echo "--- English, and a change of the regional settings while it runs"
start_program en_US.UTF-8
xdotool key Tab 3 7 Return
result=$(copied_output) || true
[[ "$result" == "98.60" ]] || fail "37 °C gave '$result' under an English locale, not 98.60"
# The regional settings changed as the control panel changes them, while the program runs. It
# re-reads them on WM_SETTINGCHANGE (regional_settings_tests checks that inside one process), but
# Wine caches the user's locale values in each process, so the running program still sees the
# old separator; a program started afterwards sees the new one, on Windows as under Wine.
LC_ALL=en_US.UTF-8 "$wine_env" wine "$setting_change" ';' ||
    fail "the settings could not be changed"
xdotool key Tab Tab 3 7 Return
result=$(copied_output) || true
echo "after the change the running program gave $result"
xdotool key alt+F4
ends_with_zero "$pid" "Alt+F4"
start_program en_US.UTF-8
xdotool key Tab 3 7 Return
result=$(copied_output) || true
[[ "$result" == "98;60" ]] || fail "with the separator ';' 37 °C gave '$result', not 98;60"
xdotool key alt+s
ends_with_zero "$pid" "Alt+S after the change"

echo "--- installing into another folder through the pages, while it runs"
# The texts of the visible windows: captions, and the controls' texts after a tab.
texts() {
    LC_ALL=C "$wine_env" wine "$window_texts" | tr -d '\r'
}
texts_changed_from() {
    [[ "$(texts)" != "$1" ]]
}
start_program de_DE.UTF-8
LC_ALL=de_DE.UTF-8 "$wine_env" wine "$setup" '/D=C:\Anderswo' &
setup_pid=$!
installer=$(window_named '^Installation von Kalorix') || fail "no installer window"
# Enter takes each page's default button (Weiter, Annehmen, Weiter, Installieren) until the
# installer finds the program running, before it writes anything. A window that is gone (an
# installer that went on regardless) is no error of xdotool's but the failure reported below.
seen=$(texts)
for _ in 1 2 3 4 5; do
    grep -q 'Kalorix wird noch ausgeführt' <<<"$seen" && break
    ended "$setup_pid" && break
    before=$seen
    xdotool windowactivate --sync "$installer" key Return 2>/dev/null || true
    eventually texts_changed_from "$before" || true
    seen=$(texts)
    all_seen+=$seen$'\n'
done
grep -q 'Kalorix wird noch ausgeführt' <<<"$seen" || fail "the installer did not say that Kalorix runs"
grep -qx $'\t&Wiederholen' <<<"$seen" && grep -qx $'\tAbbrechen' <<<"$seen" ||
    fail "the installer does not offer Wiederholen and Abbrechen"
# The line under the pages names the program and its version.
grep -qx $'\t'"Kalorix ${version//./\\.} *" <<<"$all_seen" ||
    fail "the pages' branding line is not 'Kalorix $version'"
! grep -q 'Nullsoft' <<<"$all_seen" || fail "the pages name Nullsoft"
xdotool windowactivate --sync "$main" key alt+s 2>/dev/null || true
ends_with_zero "$pid" "Alt+S while the installer waits"
# Wiederholen, the message box's default button: the installation goes on to the finish page.
box=$(xdotool search --onlyvisible --name '^Installation von Kalorix$' | grep -vx "$installer" | head -n 1) || true
[[ -n $box ]] || box=$installer
xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
offers_start() {
    grep -qx $'\tKalorix &starten' <<<"$(texts)"
}
eventually offers_start || fail "the finish page does not offer 'Kalorix starten'"
# Fertigstellen, with "Kalorix starten" ticked: the new Kalorix starts.
xdotool windowactivate --sync "$installer" key Return 2>/dev/null || true
ends_with_zero "$setup_pid" "the installer"
started=$(window_named "$caption_pattern") || fail "the finish page did not start Kalorix"
xdotool windowactivate --sync "$started" key alt+s 2>/dev/null || true
eventually test -z "$(xdotool search --onlyvisible --name "$caption_pattern" 2>/dev/null)" ||
    fail "Kalorix started by the installer did not end on Alt+S"
[[ ! -e "$folder" ]] || fail "the first installation is still there: $(ls "$folder")"
[[ -f "$drive_c/Anderswo/kalorix.exe" ]] || fail "no kalorix.exe in C:\\Anderswo"
found=$(registered InstallLocation)
[[ "$found" == 'REG_SZ C:\Anderswo' ]] || fail "Apps & Features: InstallLocation is '$found'"
listed=$(LC_ALL=C "$wine_env" wine reg query \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -cE '^ *DisplayName +REG_SZ +Kalorix$') || true
((listed == 1)) || fail "Apps & Features lists Kalorix $listed times"
folder="$drive_c/Anderswo"

echo "--- uninstalling while it runs"
# Run from where it lies (_?=, whose folder must be without spaces), the uninstaller gives its
# own exit code; it must remove nothing while the program runs.
start_program en_US.UTF-8 'C:\Anderswo'
what="uninstalling" refused_while_running 'C:\Anderswo\Uninstall.exe' /S '_?=C:\Anderswo'
xdotool key alt+s
ends_with_zero "$pid" "Alt+S in C:\\Anderswo"

echo "--- uninstalling"
# The uninstaller copies itself away and runs from there: its end is that of every program in
# the prefix, the one that was installed being closed.
LC_ALL=C "$wine_env" wine 'C:\Anderswo\Uninstall.exe' /S || fail "the uninstaller failed"
timeout 120 "$wine_env" wineserver -w || fail "the uninstaller did not end"
[[ ! -e "$folder" ]] || fail "C:\\Anderswo is still there: $(ls "$folder")"
[[ ! -e "$start_menu" ]] || fail "the Start-menu folder Kalorix is still there"
! LC_ALL=C "$wine_env" wine reg query "$uninstall_key" >/dev/null 2>&1 ||
    fail "the uninstaller is still registered"
! LC_ALL=C "$wine_env" wine reg query 'HKLM\Software\Kalorix-Entwickler' >/dev/null 2>&1 ||
    fail "the installer's registry key is still there"

((failures == 0)) || { failed; exit 1; }
echo "all passed"
