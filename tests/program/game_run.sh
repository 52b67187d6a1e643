# Shared by the program tests (sourced): the display check, a work folder removed at the end
# together with the game still running in game_pid, the environment the game runs in, the mark
# of a loaded game in the saved record, and a copy of the game whose splash screens pass at once.

# The loading phase writes the record with its mark 0x01020305 first, in the record's int
# layout: the low half first, each half big-endian.
loaded_mark=03050102

if [[ -z "${DISPLAY:-}" ]]; then
    echo "This test needs an X display (DISPLAY is not set)." >&2
    exit 1
fi
work=$(mktemp -d)
game_pid=
cleanup() {
    if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export LIBGL_ALWAYS_SOFTWARE="${LIBGL_ALWAYS_SOFTWARE:-1}"
# The display libraries unloaded at exit leave blocks that the leak check can no longer name,
# and a start that stops ends in exit(): the leak check would change the status and the output
# looked at here. The unit tests check for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The first four bytes of the record file $1 in hex, or nothing.
record_mark() {
    od -An -tx1 -N4 "$1" 2>/dev/null | tr -d ' \n'
}

# Copies the res/ folder $1 to $2 with each splash screen shown for a millisecond: a test that
# gets past them is judged on what comes after, and the seconds of splash drawn flat out are
# spared.
copy_quick_res() {
    rm -rf "$2"
    cp -r "$1" "$2"
    sed -i '/^\[splash[0-9]*\]$/,/^ttl=/ s/^ttl=.*/ttl=1/' "$2/settings.ini"
}
