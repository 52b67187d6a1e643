#!/usr/bin/env bash
# Builds and runs a benchmark: ./bench.sh physics. Installs the packages of bench/packages.txt
# first; the build lives in build/bench, apart from the test builds.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

name=${1:-physics}
shift || true
case "$name" in
    physics) target=physics_bench ;;
    *) echo "usage: $0 physics [benchmark options]" >&2; exit 2 ;;
esac

tools/install-deps.sh "$root/bench/packages.txt"
dir="$root/build/bench"
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DPELLUMO_BENCH=ON >/dev/null
fi
cmake --build "$dir" -j"${BENCH_JOBS:-3}" --target "$target"
"$dir/bench/$target" "$@"
