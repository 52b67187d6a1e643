#!/usr/bin/env bash
# Installs what is missing, builds the optimised and the sanitizer configuration and runs every
# test in both, then the thread tests under ThreadSanitizer. Tests that need a window get an
# Xvfb display when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

tools/install-deps.sh

status=0
if ! tools/check-format.sh; then
    status=1
fi

# Without a display, one Xvfb server a core: window tests run side by side, each alone on its
# display (tests/support/with-display.sh).
xvfb_pids=()
lock_folder=
cleanup()
{
    for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [[ -n "$lock_folder" ]]; then rm -rf "$lock_folder"; fi
}
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
    # The displays are this run's own, and so are the locks that share them out.
    lock_folder=$(mktemp -d)
    export PELLUMO_LOCK_FOLDER=$lock_folder
    # Each server takes the first free display number itself and writes it when it is ready, so
    # that test runs started side by side never share a display.
    number_files=()
    for _ in $(seq "$(nproc)"); do
        number_file=$(mktemp)
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
        xvfb_pids+=($!)
        number_files+=("$number_file")
    done
    displays=()
    for number_file in "${number_files[@]}"; do
        for _ in $(seq 100); do
            [[ $(wc -l <"$number_file") -ge 1 ]] && break
            sleep 0.1
        done
        number=$(tr -dc '0-9' <"$number_file")
        rm -f "$number_file"
        [[ -n "$number" ]] && displays+=(":$number")
    done
    if [[ ${#displays[@]} -eq 0 ]]; then
        echo "test.sh: no Xvfb display could be started" >&2
        exit 1
    fi
    export PELLUMO_TEST_DISPLAYS="${displays[*]}"
    export DISPLAY=${displays[0]}
fi
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# What the X11 and OpenGL libraries keep at exit is not ours to free.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for kind in release asan tsan; do
    echo "== $kind build"
    tools/build.sh "$kind"
    echo "== $kind tests"
    if ! ctest --test-dir "build/$kind" -j"$(nproc)" --output-on-failure --timeout 300; then
        # LeakSanitizer's own tracer now and then crashes at exit on a thread of SDL's; a test
        # that fails again when run alone is a real failure.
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
