# Sourced by the check scripts: `fail` reports a problem and counts it in `failures`, and the
# script goes on, so that one run shows every problem; `failed` lists them again at the end,
# where a log cut to its last lines still shows them.

failures=0
failed_checks=()

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    failed_checks+=("$*")
}

failed() {
    echo "$failures failed:"
    printf '  %s\n' "${failed_checks[@]}"
}
