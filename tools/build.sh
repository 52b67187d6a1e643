#!/usr/bin/env bash
# Configures (once) and builds one configuration: tools/build.sh release|asan|tsan [--configure|--game]
# tsan is the library and its thread tests under ThreadSanitizer. With --configure it only
# configures; with --game it builds the game's program alone, which finds res/ beside it from the
# configure step on. The optimised build has the benchmarks as well (their packages are
# bench/packages.txt), so that one that no longer builds fails it; --game configures it without
# them, which needs none of their packages, and the next whole build adds them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
mode=${2:-}
usage() {
    echo "usage: $0 release|asan|tsan [--configure|--game]" >&2
    exit 2
}
[[ -z $mode || $mode == --configure || $mode == --game ]] || usage
case "$kind" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
    asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLUMO_SANITIZE=ON) ;;
    tsan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLUMO_THREAD_SANITIZE=ON) ;;
    *) usage ;;
esac
benchmarks=0
if [[ $kind == release && $mode != --game ]]; then
    benchmarks=1
    flags+=(-DPELLUMO_BENCH=ON)
fi
# Ninja, where it is installed, keeps every core busy across the targets; make does as well.
if command -v ninja >/dev/null 2>&1; then
    flags+=(-G Ninja)
fi
dir="$root/build/$kind"
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
elif ((benchmarks)) && ! grep -q '^PELLUMO_BENCH:BOOL=ON$' "$dir/CMakeCache.txt"; then
    # Configured by --game, or before the optimised build had the benchmarks.
    cmake -B "$dir" -DPELLUMO_BENCH=ON >/dev/null
fi
case "$mode" in
    --configure) ;;
    --game) cmake --build "$dir" -j"$(nproc)" --target pellumo ;;
    *) cmake --build "$dir" -j"$(nproc)" ;;
esac
