#!/usr/bin/env bash
# Builds the program for Windows again from the same source, in a folder elsewhere whose path
# has a space, under another umask and at another time, and makes its installer: the program and
# the installer must be those of this build, bit for bit. No file the installer ships may name a
# folder of the machine it was built on: the source with this build in it, or the folder Qt was
# built and installed in (the second build's own folder could only differ from the first's).
#   built_again.sh CMAKE CPACK SOURCE_FOLDER SETUP-EXE
set -euo pipefail

cmake=$1 cpack=$2 source=$3 setup=$(realpath "$4")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build="$scratch/built again"
umask 0002
"$cmake" -S "$source" --preset windows -B "$build" -DBUILD_TESTING=OFF >"$scratch/configure.log" ||
    { cat "$scratch/configure.log"; exit 1; }
"$cmake" --build "$build" --target kalorix --parallel "$(nproc)" >"$scratch/build.log" 2>&1 ||
    { tail -n 40 "$scratch/build.log"; exit 1; }
"$cpack" --config "$build/CPackConfig.cmake" -B "$build/package" >"$scratch/package.log" ||
    { cat "$scratch/package.log"; exit 1; }
again=$build/package/$(basename "$setup")
failures=0
cmp "$setup" "$again" || { echo "FAIL: the installers differ"; failures=$((failures + 1)); }
program=_CPack_Packages/win64/NSIS/$(basename "$setup" .exe)/kalorix.exe
cmp "$(dirname "$setup")/$program" "$build/package/$program" ||
    { echo "FAIL: the installed programs differ"; failures=$((failures + 1)); }
shipped=$(dirname "$setup")/$(dirname "$program")
qt_folder=$(dirname "$(realpath "$source/build/qt-windows")")
for folder in "$(realpath "$source")" "$qt_folder"; do
    # The path as 8-bit text, and as UTF-16 (each character followed by a zero byte).
    escaped=$(printf '%s' "$folder" | sed 's/[^[:alnum:]]/\\&/g')
    wide=$(printf '%s' "$escaped" | sed 's/\(\\\?.\)/\1\\x00/g')
    while IFS= read -r file; do
        echo "FAIL: ${file#"$shipped"/} holds the path $folder"
        failures=$((failures + 1))
    done < <(grep -rlaP -- "$escaped|$wide" "$shipped" || true)
done
echo "$(basename "$setup"): $(sha256sum <"$setup" | cut -c 1-16) from both builds, $failures problems"
[[ $failures -eq 0 ]]
