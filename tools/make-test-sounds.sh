#!/usr/bin/env bash
# Makes the small Ogg Vorbis files that the sound tests load (tests/data/sound). The files are
# committed; run this only to remake them. Needs sox and oggenc (Debian: sox, vorbis-tools).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/tests/data/sound"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A short beep as an effect, and a longer two-tone track as music.
sox -n -r 44100 -c 2 -b 16 "$work/beep.wav" synth 0.25 sine 880 fade 0.01 0.25 0.05 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$work/tune.wav" synth 2.0 sine 440 sine 660 fade 0.05 2.0 0.2 vol 0.4
for name in beep tune; do
    oggenc --quiet --quality 0 --discard-comments -o "$out/$name.ogg" "$work/$name.wav"
done
