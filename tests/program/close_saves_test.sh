#!/usr/bin/env bash
# The game closed from its window's close button ends with status 0 and keeps the progress.
# Starts a copy of GAME, beside a copy of its res/ whose splash screens pass at once, with a fresh
# data folder on the test's display, waits until its loading phase has saved the record, removes
# the record, closes the window with CLOSE_WINDOW and checks that the game ends with status 0 and
# has saved the record again.
# Usage: close_saves_test.sh GAME CLOSE_WINDOW
set -euo pipefail
game=$1
close_window=$2
title="Pellumo Demo"
load_seconds=120
exit_seconds=60
source "$(dirname "$0")/game_run.sh"

fail() {
    echo "FAILED: $*" >&2
    echo "--- the game's output:" >&2
    cat "$work/output" >&2 || true
    exit 1
}

export XDG_DATA_HOME="$work/data"
export HOME="$work/home"
mkdir -p "$HOME"
record="$XDG_DATA_HOME/Brisveld/PellumoDemo/PREFS"

# The game finds res/ beside its executable.
mkdir -p "$work/game"
cp "$game" "$work/game/pellumo"
copy_quick_res "$(cd "$(dirname "$game")/res" && pwd -P)" "$work/game/res"
"$work/game/pellumo" >"$work/output" 2>&1 &
game_pid=$!

deadline=$((SECONDS + load_seconds))
until [[ "$(record_mark "$record")" == "$loaded_mark" ]]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it had loaded"
    ((SECONDS < deadline)) || fail "the game did not finish loading within $load_seconds s"
    sleep 0.1
done

# Whatever is in the record from now on was written at the close.
rm "$record"
"$close_window" "$title" "$exit_seconds" || fail "could not close the window"

# Bash reaps the ended game at once and keeps its status for the wait.
deadline=$((SECONDS + exit_seconds))
while kill -0 "$game_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the game did not end within $exit_seconds s of the close"
    sleep 0.1
done
status=0
wait "$game_pid" || status=$?
game_pid=

((status == 0)) || fail "the game ended with status $status"
[[ -f "$record" ]] || fail "the game did not save the record when its window was closed"
[[ "$(record_mark "$record")" == "$loaded_mark" ]] || fail "the saved record does not begin with the mark of a loaded game"
echo "The game ended with status 0 and saved the record at the close."
