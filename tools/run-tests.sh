#!/usr/bin/env bash
# Runs every test of a build folder with CTest, JOBS at once: tools/run-tests.sh FOLDER JOBS
# Fails when a test fails. Each failed test then runs once more, alone and with its sanitizer
# stacks symbolized, for its report only: one that passes alone has failed the run all the same,
# and the summary names every failed test and how it did alone.
set -uo pipefail
folder=$1
jobs=$2
# CTest writes the list only when a test fails.
failed_list=$folder/Testing/Temporary/LastTestsFailed.log
rm -f "$failed_list"
if ctest --test-dir "$folder" -j"$jobs" --output-on-failure --timeout 300; then
    exit 0
fi
# "number:name" a line.
mapfile -t failed < <(cat "$failed_list" 2>/dev/null)
if ((${#failed[@]} == 0)); then
    echo "== $folder: CTest failed before any test did" >&2
    exit 1
fi
echo "== $folder: the failed tests once more, one at a time, with their stacks symbolized"
summary=()
for entry in "${failed[@]}"; do
    number=${entry%%:*}
    if ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}symbolize=1 ctest --test-dir "$folder" -I "$number,$number" \
        --output-on-failure --timeout 300; then
        summary+=("  ${entry#*:} (passed alone: it fails now and then)")
    else
        summary+=("  ${entry#*:} (failed alone too)")
    fi
done
echo "== $folder: the run fails, on the tests that failed:"
printf '%s\n' "${summary[@]}"
exit 1
