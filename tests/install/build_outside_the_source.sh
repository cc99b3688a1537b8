#!/usr/bin/env bash
# Configures, builds and installs the program as users and IDEs often do: in a build folder
# outside the source tree, whose path has a space, with Ninja and with Makefiles. Each installed
# tree is held to what the presets' build installs.
#   build_outside_the_source.sh CMAKE CXX_COMPILER SOURCE_FOLDER PROJECT_VERSION
set -euo pipefail

cmake=$1 compiler=$2 source=$3 version=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for generator in Ninja "Unix Makefiles"; do
    echo "=== $generator"
    build="$scratch/build Kalorix ${generator// /-}"
    "$cmake" -S "$source" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
        -DBUILD_TESTING=OFF -DKALORIX_BENCH=OFF >"$scratch/configure.log" ||
        { cat "$scratch/configure.log"; exit 1; }
    "$cmake" --build "$build" --parallel "$(nproc)" >"$scratch/build.log" 2>&1 ||
        { tail -n 40 "$scratch/build.log"; exit 1; }
    "$(dirname "$0")/check_installed_tree.sh" "$cmake" "$build" "$version"
done
