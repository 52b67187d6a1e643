#!/usr/bin/env bash
# Runs a test program whose tests open windows on a display no other window test is using: one
# of the X displays listed in PELLUMO_TEST_DISPLAYS that is free, else $DISPLAY, which window
# tests then use one at a time. Another test's window would take the focus or cover the frame.
set -euo pipefail
# The locks of displays that other runs may share stay in the temporary folder; a run with
# displays of its own names a folder of its own.
lock_folder=${PELLUMO_LOCK_FOLDER:-${TMPDIR:-/tmp}}
# Mesa's software renderer draws on the test's own thread. Its shader cache has a thread of its
# own, on which LeakSanitizer's tracer crashes at exit, and files: it is kept only where the run
# names a folder of its own for it (test.sh does, for the optimised build).
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
if [[ -z "${MESA_SHADER_CACHE_DIR:-}" ]]; then
    export MESA_SHADER_CACHE_DISABLE=true
fi

# Opens the lock file of a display on descriptor 9; the program inherits it, so the lock is
# held until the test ends.
open_lock() {
    exec 9>"$lock_folder/pellumo-display-${1//[^0-9A-Za-z.]/_}.lock"
}

if [[ -n "${PELLUMO_TEST_DISPLAYS:-}" ]]; then
    while :; do
        for display in $PELLUMO_TEST_DISPLAYS; do
            open_lock "$display"
            if flock -n 9; then
                export DISPLAY=$display
                exec "$@"
            fi
            exec 9>&-
        done
        sleep 0.05
    done
elif [[ -n "${DISPLAY:-}" ]]; then
    open_lock "$DISPLAY"
    flock 9
fi
exec "$@"
