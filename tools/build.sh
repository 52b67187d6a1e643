#!/usr/bin/env bash
# Configures (once) and builds one configuration: tools/build.sh release|asan|tsan [--configure]
# tsan is the library and its thread tests under ThreadSanitizer. With --configure it only
# configures. The optimised build has the benchmarks as well (their packages are
# bench/packages.txt), so that one that no longer builds fails it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
configure_only=0
[[ ${2:-} == --configure ]] && configure_only=1
case "$kind" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release -DPELLUMO_BENCH=ON) ;;
    asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLUMO_SANITIZE=ON) ;;
    tsan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLUMO_THREAD_SANITIZE=ON) ;;
    *) echo "usage: $0 release|asan|tsan [--configure]" >&2; exit 2 ;;
esac
# Ninja, where it is installed, keeps every core busy across the targets; make does as well.
if command -v ninja >/dev/null 2>&1; then
    flags+=(-G Ninja)
fi
dir="$root/build/$kind"
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
elif [[ $kind == release ]] && ! grep -q '^PELLUMO_BENCH:BOOL=ON$' "$dir/CMakeCache.txt"; then
    # Configured before the optimised build had the benchmarks.
    cmake -B "$dir" -DPELLUMO_BENCH=ON >/dev/null
fi
((configure_only)) && exit 0
cmake --build "$dir" -j"$(nproc)"
