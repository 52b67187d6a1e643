#!/usr/bin/env bash
# tools/run-tests.sh on CTest folders of stand-in tests: a run whose tests pass passes; a test
# that fails fails the run, also when it passes when run again (as a test that fails now and
# then, or whose leak check crashed at exit, does), and the summary names each failed test and
# how it did alone; a failed test runs again once, alone, with its stacks symbolized.
# Usage: run_tests_test.sh RUN_TESTS
set -euo pipefail
run_tests=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*" >&2
    echo "--- the runner's output:" >&2
    cat "$work/output" >&2 || true
    exit 1
}

# A CTest folder $1 with the stand-in tests named after it, in a CTestTestfile of its own. Each
# test writes a line with the ASAN_OPTIONS it saw to runs/NAME each time it runs.
#   passes  passes
#   flaky   fails its first run, then passes
#   tracer  passes its tests, then says that the leak tracer crashed, on its first run only
#   fails   fails every time
make_folder() {
    local folder=$1
    shift
    mkdir -p "$folder/runs"
    local name
    for name in "$@"; do
        local body
        case "$name" in
            passes) body='exit 0' ;;
            flaky) body='[ "$(wc -l <runs/flaky)" -gt 1 ] && exit 0; echo "first run fails"; exit 1' ;;
            tracer) body='[ "$(wc -l <runs/tracer)" -gt 1 ] && exit 0; echo "[  PASSED  ] 1 test."
echo "==1==LeakSanitizer has encountered a fatal error."; exit 1' ;;
            fails) body='echo "fails every time"; exit 1' ;;
        esac
        printf '#!/bin/sh\necho "$ASAN_OPTIONS" >>runs/%s\n%s\n' "$name" "$body" >"$folder/$name.sh"
        printf 'add_test(%s /bin/sh %s.sh)\nset_tests_properties(%s PROPERTIES WORKING_DIRECTORY %s)\n' \
            "$name" "$folder/$name" "$name" "$folder" >>"$folder/CTestTestfile.cmake"
    done
}

# Runs the runner on folder $1; its status.
run() {
    local status=0
    ASAN_OPTIONS=detect_leaks=1:symbolize=0 "$run_tests" "$1" 2 >"$work/output" 2>&1 || status=$?
    echo "$status"
}

runs_of() {
    wc -l <"$1/runs/$2"
}

make_folder "$work/passing" passes
[[ $(run "$work/passing") == 0 ]] || fail "a run whose tests pass failed"
[[ $(runs_of "$work/passing" passes) == 1 ]] || fail "a test that passed ran again"

make_folder "$work/once" passes flaky tracer
[[ $(run "$work/once") == 1 ]] || fail "a run with tests that failed once passed"
for name in flaky tracer; do
    grep -qx "  $name (passed alone: it fails now and then)" "$work/output" \
        || fail "the summary does not name $name as failed and then passed alone"
    [[ $(runs_of "$work/once" "$name") == 2 ]] || fail "$name did not run exactly twice"
    [[ $(sed -n 2p "$work/once/runs/$name") == detect_leaks=1:symbolize=0:symbolize=1 ]] \
        || fail "the second run of $name did not symbolize its stacks"
done
[[ $(runs_of "$work/once" passes) == 1 ]] || fail "a test that passed ran again"
grep -q "passes (" "$work/output" && fail "the summary names a test that passed"

make_folder "$work/failing" passes fails
[[ $(run "$work/failing") == 1 ]] || fail "a run with a test that fails every time passed"
grep -qx "  fails (failed alone too)" "$work/output" || fail "the summary does not name the failing test"
echo "A failed test fails the run; the summary names each one and how it did alone."
