#!/usr/bin/env bash
# The game started on a copy of its res/ folder with one content file broken: each case either
# stops with exactly one line on stderr that names the file and what is wrong, and exit status
# 1, or starts and plays on, its diagnostics on stderr. Nothing is written on stdout.
# Usage: broken_content_test.sh GAME [PART/PARTS]: with PART/PARTS, only every PARTS-th case,
# from case PART on, runs (so that the parts run side by side).
set -euo pipefail
game=$1
part=${2:-1/1}
part_number=${part%/*}
part_count=${part#*/}
case_number=0
source_res=$(cd "$(dirname "$game")/res" && pwd -P)
stop_seconds=60
load_seconds=120
# The texts "onlythreetexts" and the lengths 4, 5, 5: a pack cut after its third text.
three_texts='\x00\x0eonlythreetexts\x00\x03\x04\x05\x05'

source "$(dirname "$0")/game_run.sh"

# The game finds res/ beside its executable: one copy, with a fresh res/ for each case.
mkdir -p "$work/game"
cp "$game" "$work/game/pellumo"
failures=0

# True when the next case belongs to this part.
my_case() {
    case_number=$((case_number + 1))
    (((case_number - part_number) % part_count == 0))
}

# As root, the game runs without the rights that pass over a file's mode, as a player's game
# does: a file that may not be read is refused to it as well.
as_a_player=()
if ((EUID == 0)); then
    as_a_player=(setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search)
fi

# Gives back the rights that a case took from its files, so that they can be removed.
unlock_files() {
    chmod -R u+rwx "$work/game/res" "$work/data" 2>/dev/null || true
}

# Runs the copy on a res/ broken by the shell command SETUP (run inside res/), with the
# further environment settings that follow it.
start_game() {
    local setup=$1
    shift
    unlock_files
    rm -rf "$work/data" "$work/home"
    copy_quick_res "$source_res" "$work/game/res"
    (cd "$work/game/res" && eval "$setup")
    mkdir -p "$work/home"
    env XDG_DATA_HOME="$work/data" HOME="$work/home" "$@" "${as_a_player[@]}" "$work/game/pellumo" \
        >"$work/stdout" 2>"$work/stderr" &
    game_pid=$!
}

# Ends the game started last, whether it still runs or not.
end_game() {
    kill -9 "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

fail() {
    echo "FAILED: $1: $2" >&2
    echo "--- stdout:" >&2
    cat "$work/stdout" >&2
    echo "--- stderr:" >&2
    cat "$work/stderr" >&2
    failures=$((failures + 1))
}

# NAME SETUP LINE: the start stops with status 1 and stderr is the one line LINE (an extended
# regular expression for the whole line).
expect_stop() {
    local name=$1 setup=$2 line=$3
    my_case || return 0
    start_game "$setup"
    local deadline=$((SECONDS + stop_seconds))
    while kill -0 "$game_pid" 2>/dev/null && ((SECONDS < deadline)); do
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        end_game
        fail "$name" "the game did not stop within $stop_seconds s"
        return
    fi
    local status=0
    wait "$game_pid" || status=$?
    game_pid=
    if ((status != 1)); then
        fail "$name" "the game ended with status $status, not 1"
    elif [[ -s "$work/stdout" ]]; then
        fail "$name" "the game wrote on stdout"
    elif [[ $(wc -l <"$work/stderr") -ne 1 ]] || ! grep -Eqx -- "$line" "$work/stderr"; then
        fail "$name" "stderr is not the one line /$line/"
    else
        echo "ok: $name: $(cat "$work/stderr")"
    fi
}

# Lets the game run until the shell condition READY holds, load_seconds at most, then ends it.
# Sets running (the game still ran) and loaded (READY held).
play_until() {
    local ready=$1
    local deadline=$((SECONDS + load_seconds))
    loaded=0
    while kill -0 "$game_pid" 2>/dev/null && ((SECONDS < deadline)); do
        if eval "$ready"; then
            loaded=1
            break
        fi
        sleep 0.1
    done
    running=0
    kill -0 "$game_pid" 2>/dev/null && running=1
    end_game
}

# NAME TOLD LINE: a game that had to play on did, and TOLD (what it wrote on stderr) is empty,
# or the one line LINE when one is given.
judge_play() {
    local name=$1 told=$2 line=$3
    if ((running == 0)); then
        fail "$name" "the game ended"
    elif ((loaded == 0)); then
        fail "$name" "the game did not finish loading within $load_seconds s"
    elif [[ -s "$work/stdout" ]]; then
        fail "$name" "the game wrote on stdout"
    elif [[ -z "$line" && -s "$told" ]]; then
        fail "$name" "the game wrote on stderr"
    elif [[ -n "$line" ]] && { [[ $(wc -l <"$told") -ne 1 ]] || ! grep -Eqx -- "$line" "$told"; }; then
        fail "$name" "stderr is not the one line /$line/"
    else
        echo "ok: $name plays on"
    fi
}

# NAME SETUP LINE: the game loads and plays on; stderr is empty, or the one line LINE when one
# is given (it may come after the loading phase).
expect_play() {
    local name=$1 setup=$2 line=${3:-}
    my_case || return 0
    start_game "$setup"
    local record="$work/data/Brisveld/PellumoDemo/PREFS"
    play_until '[[ "$(record_mark "$record")" == "$loaded_mark" ]] && { [[ -z "$line" ]] || [[ -s "$work/stderr" ]]; }'
    judge_play "$name" "$work/stderr" "$line"
}

# NAME SETUP LINE: as expect_play for a game that cannot save, whose record cannot show the end
# of the loading phase: the game's trace does (its menu), and stderr without the trace is the
# one line LINE.
expect_play_unsaved() {
    local name=$1 setup=$2 line=$3
    my_case || return 0
    start_game "$setup" PELLUMO_TRACE=1
    play_until "grep -q '^trace .* state=menu ' '$work/stderr'"
    grep -v '^trace ' "$work/stderr" >"$work/told" || true
    judge_play "$name" "$work/told" "$line"
}

half=$(($(wc -c <"$source_res/settings.ini") / 2))
# A picture cut inside its compressed data: the picture library refuses it.
cut_picture() {
    head -c "$(($(wc -c <"$1") / 2))" "$1" >"$1.cut" && mv "$1.cut" "$1"
}

expect_stop "settings missing" "rm settings.ini" \
    'res/settings.ini: the file is missing'
expect_stop "settings a folder" "rm settings.ini && mkdir settings.ini" \
    'res/settings\.ini: it is a folder, not a file'
expect_stop "settings empty" ": >settings.ini" \
    'res/settings.ini: the file is empty'
expect_stop "settings cut before the resource lists" "head -c 300 $source_res/settings.ini >settings.ini" \
    'res/settings.ini: there is no "preload" list'
expect_stop "settings cut in half" "head -c $half $source_res/settings.ini >settings.ini" \
    'res/settings.ini: "preload" names ([a-z0-9]+), which has no section \[\1\]'
expect_stop "settings without the font's section" "sed -i '/^\[font\]$/,/^convtable=/d' settings.ini" \
    'res/settings.ini: "preload" names font, which has no section \[font\]'
expect_stop "settings with a canvas wider than any screen" "sed -i 's/^canvasWidth=.*/canvasWidth=100000000/' settings.ini" \
    'res/settings\.ini: canvasWidth 100000000 is neither -1 \(the screen.s size\) nor 1 to 8192 pixels'
expect_stop "settings with a font taller than any screen" \
    "printf 'preload=font\n[font]\nimage=fonts/fonts.png\nmap=fonts/fonts.map\ncharset=AB\nfontheight=2000000000\n' >settings.ini" \
    'res/settings\.ini: \[font\] fontheight 2000000000 is outside -8192 to 8192 pixels'
expect_stop "settings with a grid the levels do not fit" "sed -i 's/^gridsize=.*/gridsize=6,8/' settings.ini" \
    'res/settings\.ini: gridsize 6,8 gives a field that the levels of res/game\.dat do not fit \(level record [0-9]+: .*\); they need 8 columns and 11 rows'
expect_stop "settings without a grid" "sed -i '/^gridsize=/d' settings.ini" \
    'res/settings\.ini: there is no gridsize; the levels of res/game\.dat need 8 columns and 11 rows'
expect_stop "settings with a grid larger than the field" "sed -i 's/^gridsize=.*/gridsize=2147483647,2147483647/' settings.ini" \
    'res/settings\.ini: gridsize 2147483647,2147483647 in cells of 40 pixels \(psize\) is larger than the field.s 320 by 480 pixels; the levels of res/game\.dat need 8 columns and 11 rows'
# Sizes judged as the game reads them: a key of one number reads its whole text, commas and all;
# a value that is no number in its range, an offset included, stops naming its key.
expect_stop "settings with a cell size of digits between commas" "sed -i 's/^psize=.*/psize=4,0,0,0,0/' settings.ini" \
    'res/settings\.ini: psize 4,0,0,0,0 is read as 40000, outside 1 to 8192 pixels'
expect_stop "settings with a font height of digits between commas" \
    "sed -i '0,/^fontheight=16\$/s//fontheight=2,0,0,0,0,0,0,0,0,0/' settings.ini" \
    'res/settings\.ini: \[font\] fontheight 2,0,0,0,0,0,0,0,0,0 is read as 2000000000, outside -8192 to 8192 pixels'
expect_stop "settings with a caption offset beyond any screen" \
    "sed -i 's/^caption=center,10\$/caption=center,10,2147483647/' settings.ini" \
    'res/settings\.ini: \[frame\] caption center,10,2147483647: 2147483647 is outside -8192 to 8192 pixels'
expect_stop "settings with an empty canvas width" "sed -i 's/^canvasWidth=.*/canvasWidth=/' settings.ini" \
    'res/settings\.ini: canvasWidth has no value'
expect_stop "settings with a cell size that is no number" "sed -i 's/^psize=.*/psize=abc/' settings.ini" \
    'res/settings\.ini: psize abc is not a number'
expect_stop "settings with a grid of three values" "sed -i 's/^gridsize=.*/gridsize=8,11,5/' settings.ini" \
    'res/settings\.ini: gridsize 8,11,5 gives 3 values; it takes 2'
expect_stop "settings with cells too large for the levels' grid" "sed -i 's/^psize=.*/psize=41/' settings.ini" \
    'res/settings\.ini: psize 41 gives cells larger than the field.s 320 by 480 pixels can hold: at most 40 pixels; the levels of res/game\.dat need 8 columns and 11 rows'
expect_stop "font picture missing" "rm fonts/fonts.png" \
    'res/fonts/fonts\.png: the file is missing \(the picture of the font \[font\]\)'
expect_stop "font picture not a picture" "echo broken >fonts/fonts.png" \
    'res/fonts/fonts\.png: the file cannot be read as a picture \(the picture of the font \[font\]\)'
expect_stop "font picture damaged" "cut_picture fonts/fonts.png" \
    'res/fonts/fonts\.png: the file cannot be read as a picture \(the picture of the font \[font\]\)'
expect_stop "font glyph map missing" "rm fonts/fonts.map" \
    'res/fonts/fonts\.map: the file is missing \(the map of \[font\]\)'
expect_stop "fonts folder a file" "rm -r fonts && echo broken >fonts" \
    'res/fonts/fonts\.map: res/fonts is a file, not a folder \(the map of \[font\]\)'
expect_stop "map of the loading phase missing" "rm ui/control.map" \
    'res/ui/control\.map: the file is missing \(the map of \[control\]\)'
expect_stop "no language pack" "rm en.lng de.lng" \
    'res/en.lng: the file is missing; res/de.lng: the file is missing; no language pack can be read'
expect_stop "every language pack damaged" "printf '$three_texts' >en.lng && printf '$three_texts' >de.lng" \
    'res/en.lng: the pack is damaged or cut short; res/de.lng: the pack is damaged or cut short; no language pack can be read'
expect_stop "game data missing" "rm game.dat" \
    'res/game\.dat: the file is missing'
expect_stop "game data a folder" "rm game.dat && mkdir game.dat" \
    'res/game\.dat: it is a folder, not a file'
expect_stop "game data cut short" "head -c 700 $source_res/game.dat >game.dat" \
    'res/game\.dat: the file is cut short: it holds 700 bytes, and level record [0-9]+ needs [0-9]+'
expect_play "first language pack damaged" "printf '$three_texts' >en.lng" \
    'res/en\.lng: the pack is damaged or cut short; res/de\.lng is used instead'
expect_play "first language pack a folder" "rm en.lng && mkdir en.lng" \
    'res/en\.lng: it is a folder, not a file; res/de\.lng is used instead'
expect_play "backdrop picture damaged" "cut_picture pc/background.png"
expect_play_unsaved "data folder a file" "echo broken >'$work/data'" \
    "$work/data/Brisveld/PellumoDemo: the data folder cannot be made \\($work/data is a file, not a folder\\); nothing is saved in this run"

# A load on first use, game data cut short and music that does not load: each one line
# "path: what is wrong".
expect_stop "map of a resource loaded on first use missing" \
    "sed -i 's/^preload=\\(.*\\),buttons,/preload=\\1,/; s|^map=ui/buttons\\.map\$|map=ui/nofile.map|' settings.ini" \
    'res/ui/nofile\.map: the file is missing \(the map of \[buttons\]\)'
data_size=$(wc -c <"$source_res/game.dat")
expect_stop "game data cut by its last byte" "head -c $((data_size - 1)) $source_res/game.dat >game.dat" \
    "res/game\\.dat: the file is cut short: it holds $((data_size - 1)) bytes, and level record [0-9]+ needs $data_size"
expect_play "music missing" "rm music/1.ogg" 'res/music/1\.ogg: the file is missing; the game plays without music'

# A pipe would hold the start for ever, a device give bytes without end: each is refused before
# it is read, as a folder is.
expect_stop "game data a pipe" "rm game.dat && mkfifo game.dat" \
    'res/game\.dat: it is not a regular file'
expect_stop "settings a link to a device" "rm settings.ini && ln -s /dev/zero settings.ini" \
    'res/settings\.ini: it is not a regular file'
expect_stop "glyph map a link to a device" "rm fonts/fonts.map && ln -s /dev/null fonts/fonts.map" \
    'res/fonts/fonts\.map: it is not a regular file \(the map of \[font\]\)'
expect_play "first language pack a pipe" "rm en.lng && mkfifo en.lng" \
    'res/en\.lng: it is not a regular file; res/de\.lng is used instead'
expect_play "music a pipe" "rm music/1.ogg && mkfifo music/1.ogg" \
    'res/music/1\.ogg: it is not a regular file; the game plays without music'
record_folder="$work/data/Brisveld/PellumoDemo"
expect_play_unsaved "saved record a pipe" "mkdir -p '$record_folder' && mkfifo '$record_folder/PREFS'" \
    "$record_folder/PREFS: the saved game cannot be read \\(it is not a regular file\\); it is left as it is, and nothing is saved in this run"

# A file or folder that may not be read, and a link to nothing: each is told in words, without
# the system's error number.
expect_stop "settings that may not be read" "chmod 000 settings.ini" \
    'res/settings\.ini: there is no permission to read it'
expect_stop "res that may not be opened" "chmod 000 ." \
    'res/settings\.ini: there is no permission to open the folder res'
expect_stop "game data that may not be read" "chmod 000 game.dat" \
    'res/game\.dat: there is no permission to read it'
expect_stop "no language pack that may be read" "chmod 000 en.lng de.lng" \
    'res/en\.lng: there is no permission to read it; res/de\.lng: there is no permission to read it; no language pack can be read'
expect_stop "font picture a link to nothing" "rm fonts/fonts.png && ln -s gone.png fonts/fonts.png" \
    'res/fonts/fonts\.png: the file is missing \(the picture of the font \[font\]\)'
expect_stop "font picture that may not be read" "chmod 000 fonts/fonts.png" \
    'res/fonts/fonts\.png: there is no permission to read it \(the picture of the font \[font\]\)'
expect_play "music that may not be read" "chmod 000 music/1.ogg" \
    'res/music/1\.ogg: there is no permission to read it; the game plays without music'
expect_play_unsaved "saved record that may not be read" \
    "mkdir -p '$record_folder' && echo broken >'$record_folder/PREFS' && chmod 000 '$record_folder/PREFS'" \
    "$record_folder/PREFS: the saved game cannot be read \\(there is no permission to read it\\); it is left as it is, and nothing is saved in this run"
# The line names the data folder once.
expect_play_unsaved "data folder itself a file" \
    "mkdir -p '$work/data/Brisveld' && echo broken >'$record_folder'" \
    "$record_folder: the data folder cannot be made \\(it is a file, not a folder\\); nothing is saved in this run"
unlock_files

if ((failures > 0)); then
    echo "$failures case(s) failed" >&2
    exit 1
fi
echo "Part $part: every broken content file stopped the start with its line, or the game played on."
