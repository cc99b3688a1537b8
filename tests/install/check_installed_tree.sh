#!/usr/bin/env bash
# Installs the build below a scratch folder as a package does (DESTDIR, prefix /usr) and checks
# what a desktop finds there: exactly the files of installed_files.txt; the program executable,
# with every library it links present and no run path; the desktop entry and the AppStream
# metadata passing their validators; and every name they give (Exec=, Icon=, the launchable, the
# binary, the release, and the newest changelog entry) matching the tree and the project, each
# icon with the pixels its folder names, and each screenshot a picture of app/screenshots with
# the size the metadata gives.
#   check_installed_tree.sh CMAKE BUILD_FOLDER PROJECT_VERSION
set -euo pipefail

cmake=$1 build=$2 version=$3
expected=$(dirname "$0")/installed_files.txt
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch "$cmake" --install "$build" --prefix /usr >/dev/null
usr=$scratch/usr
source "$(dirname "$0")/../../scripts/lib/checks.sh"

diff <(cd "$usr" && find . -type f -printf '%P\n' | LC_ALL=C sort) <(LC_ALL=C sort "$expected") ||
    fail "the installed files (<) are not those of installed_files.txt (>)"

program=$usr/bin/kalorix
if [[ -x $program && ! -d $program ]]; then
    ldd "$program" | grep 'not found' && fail "libraries of bin/kalorix not found"
    readelf -d "$program" | grep -E 'RPATH|RUNPATH' && fail "bin/kalorix keeps a run path"
else
    fail "bin/kalorix is not an executable file"
fi

desktop=$usr/share/applications/org.example.Kalorix.desktop
metainfo=$usr/share/metainfo/org.example.Kalorix.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
# The metadata as software centres read it, with its launchable looked up in the tree.
appstreamcli validate-tree --no-net "$usr" || fail "appstreamcli rejects the installed tree"

entry() {
    sed -n "s/^$1=//p" "$desktop" | head -n 1
}
exec=$(entry Exec)
[[ -x $usr/bin/${exec%% *} ]] || fail "Exec=$exec is no installed program"
# The program ends a launcher's start-up feedback when its window shows (program_under_x11.sh
# sees it do so), so the entry asks for that feedback.
[[ $(entry StartupNotify) == true ]] || fail "the desktop entry asks for no start-up feedback"
icon=$(entry Icon)
for size in 16 24 32 48 64 128 256; do
    picture=$usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    if [[ -f $picture ]]; then
        file -b "$picture" | grep -q "^PNG image data, $size x $size," ||
            fail "$picture is not a PNG of $size x $size: $(file -b "$picture")"
    else
        fail "Icon=$icon has no picture of $size x $size"
    fi
done

binary=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
[[ -n $binary && -x $usr/bin/$binary ]] || fail "the metadata's binary '$binary' is not installed"
release=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[[ $release == "$version" ]] ||
    fail "the newest release in the metadata is '$release', not $version: a new version needs its release entry"
changelog=$(gzip -dc "$usr/share/doc/kalorix/changelog.gz" | sed -n '1s/^kalorix (\([^)]*\)).*/\1/p')
[[ $changelog == "$version" ]] ||
    fail "the newest changelog entry is '$changelog', not $version: a new version needs its entry in app/debian/changelog"

screenshots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">[^<]*/\([^/<]*\)</image>.*|\3 \1 \2|p' "$metainfo")
[[ -n $screenshots ]] || fail "the metadata shows no screenshots"
while read -r name width height; do
    picture=$(dirname "$0")/../../app/screenshots/$name
    if [[ -f $picture ]]; then
        file -b "$picture" | grep -q "^PNG image data, $width x $height," ||
            fail "screenshot $name is not a PNG of $width x $height: $(file -b "$picture")"
    else
        fail "the metadata's screenshot $name is not in app/screenshots"
    fi
done <<<"$screenshots"

echo "$(wc -l <"$expected") files installed, $failures problems"
[[ $failures -eq 0 ]]
