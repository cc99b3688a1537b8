#!/usr/bin/env bash
# Builds the Debian package with cpack and checks what apt will see: its name, version,
# architecture, section and maintainer, what it depends on (the font the window is drawn in, Qt's
# German texts, and the libraries as dpkg-shlibdeps found them), and its contents: exactly the
# files of installed_files.txt below /usr, owned by root, the program executable and stripped.
#   check_package.sh CPACK BUILD_FOLDER PROJECT_VERSION
set -euo pipefail

cpack=$1 build=$2 version=$3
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
# Each with the lowest version that has the symbols the program uses.
depends=", $(field Depends),"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ $depends == *", $library (>= "[0-9]*")",* ]] || fail "Depends: lacks $library (>= ...)"
done
# The font that stands in for the window's fonts.
[[ $depends == *", fonts-liberation2,"* ]] || fail "Depends: lacks fonts-liberation2"
# Qt's own texts in German: the edit fields' menus, the standard buttons.
[[ $depends == *", qt6-translations-l10n,"* ]] || fail "Depends: lacks qt6-translations-l10n"

listing=$(dpkg-deb -c "$deb")
diff <(awk '/^-/ {print $6}' <<<"$listing" | LC_ALL=C sort) \
    <(sed 's|^|./usr/|' "$expected" | LC_ALL=C sort) ||
    fail "the packaged files (<) are not those of installed_files.txt below /usr (>)"
awk '$2 != "root/root" {print "FAIL: not owned by root: " $6; bad = 1} END {exit bad}' \
    <<<"$listing" || failures=$((failures + 1))
grep -q '^-rwxr-xr-x .* \./usr/bin/kalorix$' <<<"$listing" || fail "usr/bin/kalorix is not 0755"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/kalorix >"$scratch/kalorix"
file -b "$scratch/kalorix" | grep -q ', stripped$' || fail "usr/bin/kalorix is not stripped"

echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, $failures problems"
[[ $failures -eq 0 ]]
