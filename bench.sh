#!/usr/bin/env bash
# Builds and runs a benchmark: ./bench.sh physics, ./bench.sh frame. Installs the packages of
# tools/packages.txt and bench/packages.txt first; the benchmarks are part of the optimised build
# (build/release), which ./test.sh builds as well. The frame benchmark draws with Mesa's software
# OpenGL, on a private Xvfb display when DISPLAY is unset.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

name=${1:-physics}
shift || true
case "$name" in
    physics) target=physics_bench ;;
    frame) target=frame_bench ;;
    *) echo "usage: $0 physics|frame [benchmark options]" >&2; exit 2 ;;
esac

tools/install-deps.sh "$root/tools/packages.txt" "$root/bench/packages.txt"
tools/build.sh release --configure
dir="$root/build/release"
cmake --build "$dir" -j"${BENCH_JOBS:-3}" --target "$target"
if [[ "$name" != frame ]]; then
    "$dir/bench/$target" "$@"
    exit
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
if [[ -n "${DISPLAY:-}" ]]; then
    "$dir/bench/$target" "$@"
else
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$dir/bench/$target" "$@"
fi
