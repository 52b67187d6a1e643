#!/usr/bin/env bash
# Installs what is missing, builds the optimised and the sanitizer configuration and runs every
# test in both, then the thread tests under ThreadSanitizer. Tests that need a window get an
# Xvfb display when there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

# The optimised build has the benchmarks, built but not run: one that no longer builds fails.
tools/install-deps.sh tools/packages.txt bench/packages.txt

status=0
# The format check runs beside the Xvfb servers' start and the configure steps.
tools/check-format.sh &
format_pid=$!

# Without a display, one Xvfb server a core: window tests run side by side, each alone on its
# display (tests/support/with-display.sh).
xvfb_pids=()
lock_folder=
# Mesa's shader cache for the optimised build's window tests: each test opens a window of its
# own, and most would compile the same shaders again.
shader_cache=$(mktemp -d)
cleanup()
{
    for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [[ -n "$lock_folder" ]]; then rm -rf "$lock_folder"; fi
    rm -rf "$shader_cache"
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

# The first run of a test symbolizes no stack: that costs a window test a third of its time, and
# the leak suppressions name libraries, which need no symbols. A test that fails runs again
# with its stacks symbolized (tools/run-tests.sh).
# GCC 12's interception of __tls_get_addr takes the bounds of a dynamic TLS block that lies 16
# bytes into a page from the 16 bytes before it, where glibc 2.19 kept them; glibc now takes the
# block from malloc, and there lies the sanitizer allocator's header: the leak check then scans
# from near address 0 and crashes at exit (one of Mesa's blocks lies there now and then). Without
# the interception the leak check still reaches those blocks, from the dynamic loader's own data.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:symbolize=0:intercept_tls_get_addr=0
# What the X11 and OpenGL libraries keep at exit is not ours to free.
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The longest tests start first when a build has no timings of its own yet (a fresh clone), so
# that none of them is left to run alone at the end.
seed_test_costs()
{
    local costs="build/$1/Testing/Temporary/CTestCostData.txt"
    [[ -f $costs ]] && return 0
    mkdir -p "$(dirname "$costs")"
    {
        awk '!/^#/ && NF == 2 { print $1, 1, $2 }' tests/long-tests.txt
        echo ---
    } >"$costs"
}

# Tests at once: the window tests draw with Mesa's software renderer into an X server, which is
# bound by memory more than by the cores: on eight cores, more than six of them at once only
# burn the time that the build beside them needs.
test_jobs=$(nproc)
if ((test_jobs > 2)); then
    test_jobs=$((test_jobs * 3 / 4))
fi

# Runs every test of the build; false when one fails.
run_tests()
{
    local kind=$1
    seed_test_costs "$kind"
    # Under the sanitizers the cache's thread would crash the leak check at exit.
    if [[ $kind == release ]]; then
        export MESA_SHADER_CACHE_DIR=$shader_cache
    else
        unset MESA_SHADER_CACHE_DIR
    fi
    tools/run-tests.sh "build/$kind" "$test_jobs"
}

# The sanitizer build starts beside the optimised one, at a lower priority: it takes the cores
# that the optimised build leaves while it links or waits on its slowest files. Each
# configuration's tests then run while the next one is built, the tests that wait on the X server
# or on the game's clock leaving cores to the compiler.
kinds=(release asan tsan)
# Configured side by side first: a build that runs beside others at a lower priority would wait
# long for its configure step.
# Each is waited for by its own pid: "wait -n" could also pick an Xvfb server, which never ends.
configure_pids=()
for kind in "${kinds[@]}"; do
    tools/build.sh "$kind" --configure &
    configure_pids+=($!)
done
for pid in "${configure_pids[@]}"; do
    wait "$pid" || { echo "test.sh: a configure step failed" >&2; exit 1; }
done
wait "$format_pid" || status=1
# Starts the build of a configuration, its output kept for later; at a lower priority with a
# second argument of "beside", for a build that runs beside another build.
build_pid=
build_log=
start_build()
{
    build_log=$(mktemp)
    local niceness=0
    [[ ${2:-} == beside ]] && niceness=10
    nice -n "$niceness" tools/build.sh "$1" >"$build_log" 2>&1 &
    build_pid=$!
}
# Waits for the build started last; false when it failed.
finish_build()
{
    local result=0
    wait "$build_pid" || result=1
    echo "== $1 build"
    cat "$build_log"
    rm -f "$build_log"
    return $result
}
# Gives the process and all it has started this script's own priority again. Only a process with
# the right to (root, as in CI) may raise a priority; without it they stay as they are.
raise_priority()
{
    local pid=$1 child
    renice -n "$(nice)" -p "$pid" >/dev/null 2>&1 || return 0
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null || true); do
        raise_priority "$child"
    done
}
start_build asan beside
echo "== release build"
if ! tools/build.sh release; then
    wait "$build_pid" || true
    rm -f "$build_log"
    echo "test.sh: the release build failed" >&2
    exit 1
fi
# The optimised build is done: beside the tests the sanitizer build takes its share. On a machine
# busy with other work, a build at the lower priority would get next to no time at all.
raise_priority "$build_pid"
for i in "${!kinds[@]}"; do
    kind=${kinds[$i]}
    next=${kinds[$((i + 1))]:-}
    test_log=$(mktemp)
    run_tests "$kind" >"$test_log" 2>&1 &
    tests_pid=$!
    built=1
    if [[ -n $next ]]; then
        finish_build "$next" || built=0
        after=${kinds[$((i + 2))]:-}
        if [[ $built == 1 && -n $after ]]; then
            start_build "$after"
        fi
    fi
    tests_passed=1
    wait "$tests_pid" || tests_passed=0
    echo "== $kind tests"
    cat "$test_log"
    rm -f "$test_log"
    [[ $tests_passed == 1 ]] || status=1
    if [[ $built == 0 ]]; then
        echo "test.sh: the $next build failed" >&2
        exit 1
    fi
done
exit $status
