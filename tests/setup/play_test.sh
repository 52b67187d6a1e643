#!/usr/bin/env bash
# ./play.sh builds the game's program alone and starts it with its arguments: on a fresh
# checkout it configures the optimised build without the benchmarks, whose packages the game
# does not need; on one that ./test.sh configured it keeps them. tools/build.sh release, which
# ./test.sh runs, still builds everything, the benchmarks included. Copies of the two scripts run
# with stand-ins for cmake and the package installer that write down what they are asked; the
# game's stand-in writes down its arguments.
# Usage: play_test.sh SOURCE_ROOT
set -euo pipefail
source_root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/checkout
calls=$work/calls
export CALLS=$calls

fail() {
    echo "FAILED: $*" >&2
    echo "--- what was asked:" >&2
    cat "$calls" >&2 || true
    exit 1
}

mkdir -p "$root/tools" "$work/bin"
cp "$source_root/play.sh" "$root/"
cp "$source_root/tools/build.sh" "$root/tools/"
printf '#!/bin/sh\necho install-deps "$@" >>"$CALLS"\n' >"$root/tools/install-deps.sh"
# cmake: a configure step writes the options it is given into the cache; a build of every
# target or of the program's makes a program that writes down its arguments.
cat >"$work/bin/cmake" <<'STAND_IN'
#!/usr/bin/env bash
echo "cmake $*" >>"$CALLS"
if [[ $1 == --build ]]; then
    if [[ " $* " != *" --target "* || " $* " == *" --target pellumo "* ]]; then
        printf '#!/bin/sh\necho "game $*" >>"$CALLS"\n' >"$2/pellumo"
        chmod +x "$2/pellumo"
    fi
    exit 0
fi
while (($#)); do
    case "$1" in
        -B) dir=$2; shift ;;
        -D*=*) option=${1#-D}; options+=("${option%%=*}:BOOL=${option#*=}") ;;
    esac
    shift
done
mkdir -p "$dir"
touch "$dir/CMakeCache.txt"
for option in "${options[@]}"; do
    grep -v "^${option%%:*}:" "$dir/CMakeCache.txt" >"$dir/cache" || true
    echo "$option" >>"$dir/cache"
    mv "$dir/cache" "$dir/CMakeCache.txt"
done
STAND_IN
chmod +x "$root/tools/install-deps.sh" "$work/bin/cmake"
export PATH="$work/bin:$PATH"
cache=$root/build/release/CMakeCache.txt

# The builds asked for since the calls were last cleared: every line of cmake --build.
builds() {
    grep "^cmake --build " "$calls" || true
}

# Checks that the calls since the last clear built the program alone and started it with
# "-showfps"; $1 says when.
check_game_alone() {
    [[ $(builds | wc -l) == 1 ]] || fail "$1: ./play.sh did not ask for exactly one build"
    [[ " $(builds) " == *" --target pellumo "* ]] || fail "$1: ./play.sh built more than the game's program"
    [[ $(builds) == "cmake --build $root/build/release "* ]] || fail "$1: ./play.sh built outside build/release"
    [[ $(tail -n 1 "$calls") == "game -showfps" ]] || fail "$1: the game did not start with the arguments given"
}

"$root/play.sh" -showfps || fail "./play.sh failed on a fresh checkout"
check_game_alone "on a fresh checkout"
grep -q "PELLUMO_BENCH" "$calls" && fail "./play.sh configured the benchmarks, whose packages it does not install"
grep -qx "install-deps" "$calls" || fail "./play.sh did not install the game's packages"

: >"$calls"
"$root/tools/build.sh" release || fail "tools/build.sh release failed after ./play.sh"
grep -qx "PELLUMO_BENCH:BOOL=ON" "$cache" || fail "tools/build.sh release did not add the benchmarks"
[[ $(builds) =~ ^"cmake --build $root/build/release -j"[0-9]+$ ]] || fail "tools/build.sh release did not build everything"

: >"$calls"
"$root/play.sh" -showfps || fail "./play.sh failed on a checkout that ./test.sh built"
check_game_alone "after a whole build"
grep -q "^cmake -[SB] " "$calls" && fail "./play.sh configured again a build that had the benchmarks"
grep -qx "PELLUMO_BENCH:BOOL=ON" "$cache" || fail "./play.sh took the benchmarks out of the build"
echo "./play.sh builds the game's program alone and starts it; tools/build.sh release builds everything."
