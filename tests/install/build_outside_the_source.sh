#!/usr/bin/env bash
# Configures, builds and installs the program as users and IDEs often do: in a build folder
# outside the source tree, whose path has a space, with Ninja and with Makefiles. Each installed
# tree is held to what the presets' build installs. The two builds, in different folders, at
# different times and under different umasks, must give the same Debian package, bit for bit.
#   build_outside_the_source.sh CMAKE CPACK CXX_COMPILER SOURCE_FOLDER PROJECT_VERSION
set -euo pipefail

cmake=$1 cpack=$2 compiler=$3 source=$4 version=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
packages=()
for build_with in "Ninja|0022" "Unix Makefiles|0002"; do
    IFS='|' read -r generator mask <<<"$build_with"
    echo "=== $generator, umask $mask"
    umask "$mask"
    build="$scratch/build Kalorix ${generator// /-}"
    "$cmake" -S "$source" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
        -DBUILD_TESTING=OFF -DKALORIX_BENCH=OFF >"$scratch/configure.log" ||
        { cat "$scratch/configure.log"; exit 1; }
    "$cmake" --build "$build" --parallel "$(nproc)" >"$scratch/build.log" 2>&1 ||
        { tail -n 40 "$scratch/build.log"; exit 1; }
    "$(dirname "$0")/check_installed_tree.sh" "$cmake" "$build" "$version"
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
    packages+=("$build/package/kalorix_${version}_$(dpkg --print-architecture).deb")
done
umask 0022
cmp "${packages[@]}" || { echo "FAIL: the two builds gave different packages"; exit 1; }
echo "both builds gave the same package, $(sha256sum <"${packages[0]}" | cut -c 1-16)"
