#!/usr/bin/env bash
# Measures the CPU the program uses while it idles: tools/bench/idle-cpu.sh [program|bare] [seconds]
# Runs the program on its own Xvfb display (software OpenGL, no sound), waits for its main menu
# to stand still (by the game's trace), then reads its user and system time from /proc/<pid>/stat
# over the given seconds and prints the cores it kept busy: first with the input focus, then
# paused in the background (the focus taken to the root window). "bare" measures the bare loop of tools/bench/bare-loop.c instead,
# which clears, presents and sleeps 1 ms in the same window.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/release/pellumo}
seconds=${2:-5}
settle=2
bare=0
if [[ "$program" == bare ]]; then
    bare=1
    program=$(mktemp -d)/bare-loop
    cc -O1 -o "$program" "$root/tools/bench/bare-loop.c" $(sdl-config --cflags --libs) -lGL
fi

number=
for candidate in $(seq 200 240); do
    [[ -e /tmp/.X11-unix/X$candidate || -e /tmp/.X$candidate-lock ]] && continue
    number=$candidate
    break
done
[[ -n "$number" ]] || { echo "no free display number" >&2; exit 1; }
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
game=
cleanup() {
    [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X$number ]] && break
    sleep 0.1
done

# The game's trace tells when its main menu stands still; the splash before it is not idle.
trace=$(mktemp)
DISPLAY=":$number" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy PELLUMO_TRACE=1 "$program" >/dev/null 2>"$trace" &
game=$!
focus=$(mktemp -d)/focus
cc -O1 -o "$focus" "$root/tools/bench/focus.c" -lX11
sleep "$settle"
for _ in $(seq $((bare ? 0 : 600))); do
    tail -n 1 "$trace" | grep -q 'state=menu still=1' && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
tail -n 1 "$trace" | sed -n 's/.*state=\([^ ]*\).*menu="\([^"]*\)".*/on the screen: \1 "\2"/p'
DISPLAY=":$number" "$focus" in "Pellumo"
sleep 1

# Fields 14 and 15 of /proc/<pid>/stat: user and system time in clock ticks.
busy_ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
measure() {
    local before after
    before=$(busy_ticks)
    sleep "$seconds"
    after=$(busy_ticks)
    awk -v d=$((after - before)) -v t="$(getconf CLK_TCK)" -v s="$seconds" -v what="$1" \
        'BEGIN { printf "%s: %.2f cores over %d s\n", what, d / t / s, s }'
}
measure "idle CPU with the focus"
DISPLAY=":$number" "$focus" out
sleep 1
measure "idle CPU paused in the background"
rm -f "$focus" "$trace"
