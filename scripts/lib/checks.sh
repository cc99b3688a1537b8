# Sourced by the check scripts: `fail` reports a problem and counts it in `failures`, and the
# script goes on, so that one run shows every problem.

failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
