#!/usr/bin/env bash
# Configures (once) and builds one configuration: tools/build.sh release|asan
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
case "$kind" in
    release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
    asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLUMO_SANITIZE=ON) ;;
    *) echo "usage: $0 release|asan" >&2; exit 2 ;;
esac
dir="$root/build/$kind"
if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$dir" "${flags[@]}" >/dev/null
fi
cmake --build "$dir" -j"$(nproc)"
