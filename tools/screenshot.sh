#!/usr/bin/env bash
# Saves a picture of every screen of the game, from the real program and content, into a folder:
# tools/screenshot.sh [folder] (build/screenshots by default). Builds the release configuration
# and plays the end-to-end test's game on a private Xvfb display; prints the files written. The
# game waits on the game's own ticks and clock, so a busy machine slows it; a game that gets stuck
# ends it with the game's trace.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$root/build/screenshots}")
"$root/tools/install-deps.sh"
"$root/tools/build.sh" release >/dev/null
mkdir -p "$output"
rm -f "$output"/*.png
log="$output/e2e.log"
if ! LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy PELLUMO_SHOT_FOLDER="$output" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    "$root/build/release/tests/e2e_tests" >"$log" 2>&1; then
    # The failure and the trace before it (runs of ticks that show the same are one line).
    tail -n 80 "$log" >&2
    echo "The game did not get through every screen (all of it in $log)." >&2
    exit 1
fi
ls -1 "$output"/*.png
