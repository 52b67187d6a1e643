#!/usr/bin/env bash
# Saves a picture of the demo in the window, backdrop included: tools/screenshot.sh [file.png]
# Builds the release configuration and composes one frame on a private Xvfb display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$root/build/demo-screenshot.png}")
"$root/tools/build.sh" release >/dev/null
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy PELLUMO_SCREENSHOT="$output" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$root/build/release/tests/demo_tests" --gtest_filter='DemoWindow.*' >/dev/null
echo "$output"
