#!/usr/bin/python3
"""Synthesises the sound effects and the music loop (44.1 kHz) and encodes them as Ogg Vorbis
with oggenc. Fixed seeds and fixed stream serial numbers: every run gives the same files."""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

from common import out

RATE = 44100
EFFECTS = ["click", "slideout", "pop1", "pop2", "bomb", "dynamite", "unused6", "goal", "gameover",
           "chain", "unused10", "release", "slidein", "mark", "unused14", "hit1", "hit2", "hit3"]


def t_axis(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def env(n, attack, release_tau):
    """A fast attack and an exponential decay (times in seconds)."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * np.exp(-t / release_tau)


NOTE_FADE = 0.006  # every note ends on a fade at least this long, so that none ends on a click


def fade_out(x, seconds=0.01):
    """Fades the end of x out along a half cosine (in place)."""
    n = min(len(x), int(RATE * seconds))
    if n > 0:
        x[-n:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, n))
    return x


def fade_in(x, seconds):
    n = min(len(x), int(RATE * seconds))
    if n > 0:
        x[:n] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, n))
    return x


def tone(freq, seconds, tau, partials=((1, 1.0),), attack=0.002, phase_noise=0.0):
    t = t_axis(seconds)
    freq = np.broadcast_to(np.asarray(freq, dtype=np.float64), t.shape)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    y = sum(a * np.sin(phase * k) for k, a in partials)
    return fade_out(y * env(len(t), attack, tau), NOTE_FADE)


def burst(rng, seconds, cutoff, tau, attack=0.0005):
    """A low-passed noise burst with a fast attack and an exponential decay, faded at its end."""
    n = int(RATE * seconds)
    return fade_out(lowpass(noise(rng, seconds), cutoff) * env(n, attack, tau), NOTE_FADE)


def lowpass(x, cutoff):
    """A one-pole low-pass; cutoff may vary over time."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), x.shape)
    a = 1 - np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def noise(rng, seconds):
    return rng.uniform(-1, 1, int(RATE * seconds))


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def pad_to(x, seconds):
    n = int(RATE * seconds)
    return np.concatenate([x, np.zeros(max(0, n - len(x)))])[:max(n, len(x))]


def mixdown(*parts):
    n = max(len(p) for p in parts)
    return sum(np.concatenate([p, np.zeros(n - len(p))]) for p in parts)


def at(x, seconds, total):
    """x placed at a time in a silence of the total length; a note cut by the end is faded."""
    start = int(RATE * seconds)
    y = np.zeros(int(RATE * total))
    end = min(len(y), start + len(x))
    part = x[:end - start].copy()
    if end - start < len(x):
        fade_out(part, NOTE_FADE)
    y[start:end] += part
    return y


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def bell(freq, seconds, tau):
    return tone(freq, seconds, tau, partials=((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06)))


# ----------------------------------------------------------------------------------- effects

def effects():
    rng = np.random.RandomState(2024)
    fx = {}
    # interface: short and quiet
    fx["click"] = tone(1900, 0.05, 0.010, partials=((1, 1.0), (2, 0.2))) + \
        0.3 * fade_out(noise(rng, 0.05) * env(int(RATE * 0.05), 0.0005, 0.003), NOTE_FADE)
    fx["release"] = tone(np.linspace(1250, 900, int(RATE * 0.07)), 0.07, 0.016,
                         partials=((1, 1.0), (2, 0.15)))
    for name, lo, hi in [("slideout", 2600, 500), ("slidein", 500, 2600)]:
        n = int(RATE * 0.16)
        sweep = np.exp(np.linspace(np.log(lo), np.log(hi), n))
        w = lowpass(noise(rng, 0.16), sweep)
        shape = np.sin(np.linspace(0, np.pi, n)) ** 1.5
        fx[name] = fade_out(fade_in(highpass(w, 150) * shape, NOTE_FADE), NOTE_FADE)
    # play: pops, mark, hits
    for name, f0, f1 in [("pop1", 880, 300), ("pop2", 1080, 380)]:
        n = int(RATE * 0.26)
        f = f1 + (f0 - f1) * np.exp(-np.arange(n) / RATE / 0.03)
        body = tone(f, 0.26, 0.07, partials=((1, 1.0), (2, 0.25)), attack=0.001)
        snap = burst(rng, 0.26, 4000, 0.006)
        fx[name] = body + 0.5 * snap
    fx["mark"] = mixdown(bell(midi(84), 0.2, 0.06), at(bell(midi(88), 0.16, 0.06), 0.05, 0.21))
    for name, f in [("hit1", 170), ("hit2", 215), ("hit3", 260)]:
        n = int(RATE * 0.12)
        body = tone(f * (1 + 0.6 * np.exp(-np.arange(n) / RATE / 0.01)), 0.12, 0.03,
                    partials=((1, 1.0), (2.7, 0.3)), attack=0.0008)
        knock = burst(rng, 0.12, 2500, 0.004, attack=0.0003)
        fx[name] = body + 0.6 * knock
    # explosions
    n = int(RATE * 0.9)
    rumble = burst(rng, 0.9, np.linspace(2600, 200, n), 0.22, attack=0.002)
    thump = tone(55 + 60 * np.exp(-np.arange(n) / RATE / 0.05), 0.9, 0.18, attack=0.002)
    fx["bomb"] = rumble * 1.6 + thump
    n = int(RATE * 1.0)
    crackle = np.zeros(n)
    for k in range(14):
        start = rng.uniform(0, 0.55)
        length = rng.uniform(0.02, 0.08)
        crackle += at(burst(rng, length, 3500, length / 3), start, 1.0) * rng.uniform(0.4, 1.0)
    boom = burst(rng, 1.0, np.linspace(1800, 150, n), 0.3, attack=0.004)
    fx["dynamite"] = crackle * 0.7 + boom * 1.4 + \
        tone(48 + 40 * np.exp(-np.arange(n) / RATE / 0.07), 1.0, 0.25) * 0.8
    # jingles
    notes = [72, 76, 79, 84]
    total = 1.4
    fx["goal"] = mixdown(*[at(bell(midi(m), 0.9, 0.25), 0.11 * i, total) for i, m in enumerate(notes)],
                         at(bell(midi(88), 1.0, 0.35) * 0.8, 0.46, total),
                         at(bell(midi(91), 0.9, 0.35) * 0.6, 0.46, total))
    notes = [67, 66, 65, 63]
    total = 1.8
    parts = []
    for i, m in enumerate(notes):
        length = 0.9 if i == 3 else 0.36
        parts.append(at(tone(midi(m) * (1 + 0.004 * np.sin(2 * np.pi * 5 * t_axis(length))), length,
                             0.5 if i == 3 else 0.2, partials=((1, 1.0), (2, 0.5), (3, 0.2)),
                             attack=0.01), 0.28 * i, total))
    fx["gameover"] = mixdown(*parts)
    total = 0.6
    fx["chain"] = mixdown(*[at(bell(midi(m), 0.35, 0.08) * (0.7 + 0.1 * i), 0.05 * i, total)
                            for i, m in enumerate([79, 83, 86, 91, 95])])
    for name in ("unused6", "unused10", "unused14"):
        fx[name] = np.zeros(int(RATE * 0.05))
    # levels: peaks set per kind so that they sit together
    peaks = {"click": 0.35, "release": 0.3, "slideout": 0.3, "slidein": 0.3, "pop1": 0.6,
             "pop2": 0.6, "mark": 0.35, "hit1": 0.45, "hit2": 0.45, "hit3": 0.45, "bomb": 0.85,
             "dynamite": 0.85, "goal": 0.6, "gameover": 0.5, "chain": 0.55}
    for name, x in fx.items():
        if name in peaks:
            x = fade_out(normalise(x, peaks[name]))
        fx[name] = x
    return fx


# ----------------------------------------------------------------------------------- music

BPM = 112
BEAT = 60.0 / BPM
BARS = 32                     # 32 bars of 4 beats: about 68.6 s
CHORDS = [(57, "m"), (53, ""), (48, ""), (55, "")] * 2 + [(50, "m"), (53, ""), (57, "m"), (55, "")] * 2
PENTA = [0, 2, 4, 7, 9]


def chord_notes(root, kind):
    third = 3 if kind == "m" else 4
    return [root, root + third, root + 7]


def render_music():
    rng = np.random.RandomState(77)
    length = BARS * 4 * BEAT
    n = int(round(length * RATE))
    tail = int(RATE * 3)
    left = np.zeros(n + tail)
    right = np.zeros(n + tail)

    def add(x, start, pan=0.0, gain=1.0):
        i = int(round(start * RATE))
        seg = x[:len(left) - i] * gain
        left[i:i + len(seg)] += seg * np.sqrt(0.5 * (1 - pan))
        right[i:i + len(seg)] += seg * np.sqrt(0.5 * (1 + pan))

    for bar in range(BARS):
        root, kind = CHORDS[bar % len(CHORDS)]
        section = bar // 8
        t0 = bar * 4 * BEAT
        notes = chord_notes(root, kind)
        # pad: soft sustained chord
        for k, m in enumerate(notes):
            f = midi(m + 12)
            d = 4 * BEAT
            t = t_axis(d + 0.4)
            shape = np.clip(t / 0.35, 0, 1) * np.clip((d + 0.4 - t) / 0.6, 0, 1)
            pad = (np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * f * 2.003 * t)
                   + 0.25 * np.sin(2 * np.pi * f * 0.998 * t)) * shape
            add(pad, t0, pan=(k - 1) * 0.5, gain=0.05)
        # bass: root on 1 and 3, fifth on the "and" of 4
        for beat, m in [(0, root - 12), (2, root - 12), (3.5, root - 5)]:
            b = tone(midi(m), BEAT * 1.2, 0.35, partials=((1, 1.0), (2, 0.4), (3, 0.1)), attack=0.004)
            add(fade_out(b, 0.05), t0 + beat * BEAT, gain=0.22)
        # arpeggio (marimba-like) in eighths, the third section's pattern a little different
        pattern = [0, 1, 2, 1, 0, 2, 1, 2] if section != 2 else [0, 2, 1, 2, 0, 1, 2, 1]
        for e, idx in enumerate(pattern):
            m = notes[idx] + 24
            a = tone(midi(m), BEAT, 0.12, partials=((1, 1.0), (4, 0.15)), attack=0.001)
            add(fade_out(a, 0.02), t0 + e * BEAT / 2, pan=0.35 if e % 2 else -0.35, gain=0.06)
        # melody in sections 2 and 3: a seeded walk on the pentatonic scale near the chord
        if section >= 2 and bar < BARS - 2:
            pos = 4
            for e in range(8):
                if rng.rand() < 0.3 and e % 2:
                    continue
                pos = int(np.clip(pos + rng.choice([-2, -1, 0, 1, 1, 2]), 0, 9))
                m = 72 + PENTA[pos % 5] + 12 * (pos // 5) - 12 * (pos >= 8)
                dur = BEAT * (1.0 if e % 2 == 0 else 0.5)
                lead = bell(midi(m), dur + 0.3, 0.28)
                add(fade_out(lead, 0.05), t0 + e * BEAT / 2, pan=0.1, gain=0.09)
        # drums in every bar, so that the loop's join keeps the groove: soft kick on 1 and 3, hat
        # on eighths
        for beat in (0, 2):
            kn = int(RATE * 0.25)
            kick = tone(45 + 90 * np.exp(-np.arange(kn) / RATE / 0.03), 0.25, 0.08, attack=0.001)
            add(fade_out(kick, 0.03), t0 + beat * BEAT, gain=0.35)
        for e in range(8):
            hn = int(RATE * 0.05)
            hat = highpass(rng.uniform(-1, 1, hn), 6000) * env(hn, 0.0005, 0.012)
            add(fade_out(hat, 0.01), t0 + e * BEAT / 2, pan=0.3, gain=0.05 if e % 2 else 0.03)
        # an open hat on the first beat of every section, the top of the loop among them; there it
        # also covers the small mismatch that encoding leaves between the file's two ends
        if bar % 8 == 0:
            hn = int(RATE * 0.2)
            hat = highpass(np.random.RandomState(78).uniform(-1, 1, hn), 6000) * env(hn, 0.0005, 0.05)
            add(fade_out(hat, 0.02), t0, pan=0.3, gain=0.04)
    # wrap what still sounds past the end round to the start, so that the loop joins without a seam
    left[:tail] += left[n:]
    right[:tail] += right[n:]
    stereo = np.stack([left[:n], right[:n]], axis=1)
    return stereo * (0.5 / np.max(np.abs(stereo)))


# ----------------------------------------------------------------------------------- files

def write_wav(path, x):
    x = np.clip(x, -1, 1)
    data = (x * 32767).round().astype("<i2")
    channels = 1 if x.ndim == 1 else x.shape[1]
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def encode(x, rel, quality, serial):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, x)
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "--serial", str(serial), "-o",
                        out(rel), wav], check=True)


def main():
    for k, name in enumerate(EFFECTS):
        encode(effects_cache[name], "sfx/%s.ogg" % name, 3, 1000 + k)
    encode(render_music(), "music/1.ogg", 2, 2000)


if __name__ == "__main__":
    effects_cache = effects()
    main()
