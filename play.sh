#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game
# ("-switchmodes", "-showfps").
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh" release
game="$root/build/release/pellumo"
if [[ ! -x "$game" ]]; then
    echo "The game program is not built yet; only the class library and its tests exist." >&2
    exit 1
fi
exec "$game" "$@"
