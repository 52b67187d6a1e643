#!/usr/bin/env bash
# Installs what is missing, builds the game alone (./test.sh builds the tests and the rest) and
# starts it. Arguments go to the game ("-switchmodes", "-showfps").
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh" release --game
exec "$root/build/release/pellumo" "$@"
