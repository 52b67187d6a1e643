#!/usr/bin/env bash
# Installs what is missing, builds the optimised and the sanitizer configuration and runs every
# test in both. Tests that need a window get an Xvfb display when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

tools/install-deps.sh

status=0
if ! tools/check-format.sh; then
    status=1
fi

xvfb_pid=
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
    for number in $(seq 90 120); do
        [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]] && continue
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$number"
        for _ in $(seq 50); do
            [[ -e /tmp/.X11-unix/X$number ]] && break
            sleep 0.1
        done
        break
    done
fi
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy

for kind in release asan; do
    echo "== $kind build"
    tools/build.sh "$kind"
    echo "== $kind tests"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # What the X11 and OpenGL libraries keep at exit is not ours to free.
    export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
    if ! ctest --test-dir "build/$kind" -j"$(nproc)" --output-on-failure --timeout 300; then
        # LeakSanitizer's own tracer sometimes crashes at exit while the software OpenGL threads
        # wind down; a test that fails again when run alone is a real failure.
        echo "== $kind: running the failed tests again, one at a time"
        rerun_log=$(mktemp)
        if ! ctest --test-dir "build/$kind" --rerun-failed --output-on-failure --timeout 300 | tee "$rerun_log"; then
            # A tracer crash is not a leak: only then are they run once more without the leak check.
            if grep -q "LeakSanitizer has encountered a fatal error" "$rerun_log" \
                && ! grep -q "LeakSanitizer: detected memory leaks" "$rerun_log" \
                && ! grep -q "\[  FAILED  \]" "$rerun_log"; then
                echo "== $kind: the leak tracer crashed; the same tests once more without the leak check"
                if ! ASAN_OPTIONS=detect_leaks=0 ctest --test-dir "build/$kind" --rerun-failed --output-on-failure \
                    --timeout 300; then
                    status=1
                fi
            else
                status=1
            fi
        fi
        rm -f "$rerun_log"
    fi
done
exit $status
