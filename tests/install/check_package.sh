#!/usr/bin/env bash
# Builds the Debian package with cpack and checks what apt will see: its name, version,
# architecture, section and maintainer, what it depends on (the font the window is drawn in, Qt's
# German texts, and the libraries as dpkg-shlibdeps found them, none pinned to one release of
# them), what it recommends (Qt's Wayland platform), and its contents: exactly the files of
# installed_files.txt below /usr, owned by root, the program executable and stripped. Then as
# Debian's archive judges a package: lintian at every severity, and the hardening of the program
# as hardening-check sees it; that only where the build has the distribution's hardening
# (HARDENING ON), as the builds that make packages have, and the sanitizers' build has not.
#   check_package.sh CPACK BUILD_FOLDER PROJECT_VERSION HARDENING
set -euo pipefail

cpack=$1 build=$2 version=$3 hardened=$4
expected=$(dirname "$0")/installed_files.txt
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
arch=$(dpkg --print-architecture)
deb=$scratch/kalorix_${version}_$arch.deb
if [[ ! -f $deb ]]; then
    echo "FAIL: cpack wrote no $(basename "$deb")"
    ls "$scratch"
    exit 1
fi
source "$(dirname "$0")/../../scripts/lib/checks.sh"

dpkg-deb -I "$deb"
field() {
    dpkg-deb -f "$deb" "$1"
}
for expect in "Package kalorix" "Version $version" "Architecture $arch" "Section utils"; do
    name=${expect%% *} value=${expect#* }
    [[ $(field "$name") == "$value" ]] || fail "$name: is '$(field "$name")', not '$value'"
done
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@example\.org\>$ ]] ||
    fail "Maintainer: '$(field Maintainer)' is no name with an example.org address"
# What the program needs, with its package's name in each supported release (Debian 12 and 13:
# 13 renamed Qt Core's for its 64-bit time_t): the libraries with the lowest version that has the
# symbols the program uses; unversioned, the font that stands in for the window's fonts and Qt's
# own texts in German (the edit fields' menus, the standard buttons).
needed=(
    "the C library|libc6|versioned"
    "the C++ library|libstdc++6|versioned"
    "Qt Core|libqt6core6 libqt6core6t64|versioned"
    "Qt Gui|libqt6gui6|versioned"
    "Qt Widgets|libqt6widgets6|versioned"
    "the window's font|fonts-liberation2|unversioned"
    "Qt's German texts|qt6-translations-l10n|unversioned"
)
mapfile -t dependencies < <(field Depends | tr ',' '\n' |
    sed 's/^[[:space:]]*//; s/[[:space:]]*$//; /^$/d')
lowest_version='\(>= [0-9][^)]*\)'
for entry in "${needed[@]}"; do
    IFS='|' read -r meaning names kind <<<"$entry"
    found=()
    for dependency in "${dependencies[@]}"; do
        for name in $names; do
            if [[ $dependency == "$name" || $dependency == "$name ("* ]]; then
                found+=("$dependency")
            fi
        done
    done
    if [[ ${#found[@]} -ne 1 ]]; then
        fail "Depends: ${#found[@]} entries for $meaning ($names), not one: ${found[*]}"
    elif [[ $kind == versioned && ! ${found[0]} =~ ^[^\ ]+\ $lowest_version$ ]]; then
        fail "Depends: $meaning is '${found[0]}', not a lowest version (>= ...)"
    elif [[ $kind == unversioned && ${found[0]} == *" "* ]]; then
        fail "Depends: $meaning is '${found[0]}', not the package alone"
    fi
done
# Besides those only the shared libraries that dpkg-shlibdeps found, each at most with a lowest
# version: a dependency pinned to one version (Qt's private ABI, qt6-base-private-abi or an exact
# qt6-base-abi) would make the package uninstallable with the next patch release of Qt.
for dependency in "${dependencies[@]}"; do
    [[ $dependency =~ ^lib[a-z0-9.+-]+(\ $lowest_version)?$ ||
        $dependency == fonts-liberation2 || $dependency == qt6-translations-l10n ]] ||
        fail "Depends: '$dependency' is no shared library with at most a lowest version"
done
# Qt's Wayland platform, which the program needs only in a Wayland session without an X server:
# recommended, so that apt installs it unless told otherwise (Depends allows it no more than the
# libraries above).
[[ $(field Recommends) == qt6-wayland ]] ||
    fail "Recommends: is '$(field Recommends)', not 'qt6-wayland'"

listing=$(dpkg-deb -c "$deb")
diff <(awk '/^-/ {print $6}' <<<"$listing" | LC_ALL=C sort) \
    <(sed 's|^|./usr/|' "$expected" | LC_ALL=C sort) ||
    fail "the packaged files (<) are not those of installed_files.txt below /usr (>)"
awk '$2 != "root/root" {print "FAIL: not owned by root: " $6; bad = 1} END {exit bad}' \
    <<<"$listing" || failures=$((failures + 1))
grep -q '^-rwxr-xr-x .* \./usr/bin/kalorix$' <<<"$listing" || fail "usr/bin/kalorix is not 0755"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/kalorix >"$scratch/kalorix"
file -b "$scratch/kalorix" | grep -q ', stripped$' || fail "usr/bin/kalorix is not stripped"

if [[ $hardened != ON ]]; then
    echo "built without the distribution's hardening: lintian and hardening-check left out"
    echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, $failures problems"
    [[ $failures -eq 0 ]]
    exit
fi

# The hardening that hardening-check looks for, each with the feature of dpkg-buildflags that
# gives it: required where this release's Debian builds its packages with that feature. Three it
# can see only where the program gives it something to look at, and for those the compiler flag
# in the compile command of main.cpp stands in: fortified functions only where the code calls a
# C library function on a buffer whose size the compiler knows (the program's own code does
# not), stack clash protection only in a stack frame large enough to need it, and control flow
# protection only where every object linked carries its mark (Debian 13's C start files do not).
hardening=(
    "Position Independent Executable|pie|"
    "Stack protected|stackprotector|"
    "Fortify Source functions|fortify|-D_FORTIFY_SOURCE=[1-9]"
    "Read-only relocations|relro|"
    "Immediate binding|bindnow|"
    "Stack clash protection|stackclash|-fstack-clash-protection"
    "Control flow integrity|branch|-fcf-protection"
)
features=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --query-features hardening)
enabled() {
    awk -v feature="$1" '$1 == "Feature:" {name = $2} $1 == "Enabled:" && name == feature {
        found = $2 == "yes"} END {exit !found}' <<<"$features"
}
compiled_main=$(grep -o '"command": "[^"]*/app/main\.cpp"' "$build/compile_commands.json" || true)
[[ -n $compiled_main ]] || fail "no compile command of app/main.cpp in $build/compile_commands.json"
checked=$(hardening-check "$scratch/kalorix" || true)
echo "$checked"
for entry in "${hardening[@]}"; do
    IFS='|' read -r property feature flag <<<"$entry"
    enabled "$feature" || continue
    answer=$(sed -n "s/^ *$property: //p" <<<"$checked")
    if [[ -z $answer ]]; then
        fail "hardening-check says nothing of '$property' (dpkg-buildflags: $feature)"
    elif [[ $answer != yes* ]]; then
        if [[ -z $flag ]]; then
            fail "hardening-check: $property: $answer"
        elif ! grep -qE -- " $flag( |\")" <<<"$compiled_main"; then
            fail "hardening-check: $property: $answer, and main.cpp is compiled without $flag"
        fi
    fi
done

# Everything lintian reports, pedantic and experimental tags included, fails the package; what it
# reports in error is overridden in the package with the reason, and an override that no longer
# matches is reported itself. The override for fortified functions is needed only where the
# compiler found no call to fortify, so where hardening-check found one it may go unused (Clang
# fortifies calls that GCC leaves).
status=0
report=$(lintian -EIL +pedantic --display-experimental \
    --fail-on error,warning,info,pedantic,experimental "$deb" 2>&1) || status=$?
tags=$(grep -E '^[A-Z]: ' <<<"$report" | grep -v '^N: ' || true)
if [[ $(sed -n 's/^ *Fortify Source functions: //p' <<<"$checked") == yes* ]]; then
    tags=$(grep -v ' unused-override hardening-no-fortify-functions ' <<<"$tags" || true)
fi
if [[ $status -ne 0 && $status -ne 2 ]]; then
    fail "lintian did not run (exit code $status):"
    echo "$report"
elif [[ -n $tags ]]; then
    fail "lintian finds fault with the package:"
    echo "$tags"
else
    echo "lintian: nothing to report"
fi

echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, $failures problems"
[[ $failures -eq 0 ]]
