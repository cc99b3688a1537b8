#!/usr/bin/env bash
# Runs COMMAND (a Windows program through cmake/wine-run) with TMPDIR set to a folder of its
# own, as login environments, CI runners and pam_tmpdir set it: the command must succeed, and
# Wine must not keep its server in that folder, where the prefix's other processes would not
# look for it.
#   with_tmpdir.sh COMMAND [ARGUMENTS...]
set -euo pipefail

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
status=0
TMPDIR=$folder "$@" || status=$?
if [[ $status -ne 0 ]]; then
    echo "with TMPDIR set, the command ended with exit code $status"
    exit 1
fi
left=$(ls -A "$folder")
if [[ -n $left ]]; then
    echo "Wine put its server into the caller's TMPDIR: $left"
    exit 1
fi
