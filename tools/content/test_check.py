#!/usr/bin/python3
"""Tests of the content checks' measures, each fed a copy of res/ broken the way the check is there
to catch, and of the shipped res/. Run from tools/content: python3 -B test_check.py. It fails without
python3-numpy, python3-pil, vorbis-tools and the fonts of tools/packages.txt, so that a missing
package never passes for a checked res/."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

try:
    import numpy as np
    from PIL import Image  # noqa: F401
except ImportError:
    print("test_check: python3-numpy and python3-pil are needed (tools/packages.txt)", file=sys.stderr)
    sys.exit(1)
if not (shutil.which("oggenc") and shutil.which("oggdec")):
    print("test_check: oggenc and oggdec (vorbis-tools) are needed (tools/packages.txt)", file=sys.stderr)
    sys.exit(1)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import check  # noqa: E402
import colours  # noqa: E402
from common import ROOT, SS, big, small  # noqa: E402
from render import Content  # noqa: E402

RES = os.path.join(ROOT, "res")
RATE = 44100


class BrokenCopy:
    """A copy of the shipped res/ in a temporary folder, to break."""

    def __enter__(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.res = os.path.join(self.tmp.name, "res")
        shutil.copytree(RES, self.res)
        return self

    def __exit__(self, *exc):
        self.tmp.cleanup()

    def path(self, rel):
        return os.path.join(self.res, rel)


def errors_of(step, res):
    report = check.Report()
    step(Content(res), report, res)
    return report.errors


def ball_sheet(draw):
    sheet = Image.new("RGBA", (art.CELL * art.FRAMES, art.CELL), (0, 0, 0, 0))
    for k in range(art.FRAMES):
        sheet.alpha_composite(draw(k), (k * art.CELL, 0))
    return sheet


def decode(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        subprocess.run(["oggdec", "--quiet", "-o", wav, path], check=True)
        with wave.open(wav) as w:
            channels = w.getnchannels()
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data.reshape(-1, channels).astype(np.float64) / 32768.0


def encode(samples, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(samples.shape[1])
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes((np.clip(samples, -1, 1) * 32767).round().astype("<i2").tobytes())
        subprocess.run(["oggenc", "--quiet", "-q", "3", "-o", path, wav], check=True)


class ColourDistance(unittest.TestCase):
    def test_ciede2000_matches_published_pairs(self):
        # Pairs and distances from the CIEDE2000 test data of Sharma, Wu and Dalal (2005).
        cases = [((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485), 2.0425),
                 ((50.0, -1.0, 2.0), (50.0, 0.0, 0.0), 2.3669),
                 ((50.0, 2.49, -0.001), (50.0, -2.49, 0.0011), 7.2195),
                 ((50.0, 2.5, 0.0), (73.0, 25.0, -18.0), 27.1492),
                 ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644),
                 ((2.0776, 0.0795, -1.135), (0.9033, -0.0636, -0.5514), 0.9082)]
        for lab1, lab2, want in cases:
            self.assertAlmostEqual(colours.delta_e00(lab1, lab2), want, places=4, msg=(lab1, lab2))
            self.assertAlmostEqual(colours.delta_e00(lab2, lab1), want, places=4, msg=(lab2, lab1))

    def test_simulations_merge_the_colours_each_deficiency_confuses(self):
        # Grey stays grey in every view; a blue and a violet that differ plainly for normal vision
        # fall together for red- and green-blind viewers, not for blue-blind ones; a blue and a
        # green-yellow of one lightness fall together only for blue-blind viewers.
        for view in colours.VIEWS:
            lightness, a, b = colours.seen((128, 128, 128), view)
            self.assertLess(abs(a) + abs(b), 0.5, view)
        blue_violet = colours.distances((40, 104, 224), (150, 82, 214))
        self.assertGreater(blue_violet[0], 15)
        self.assertLess(max(blue_violet[1:3]), 5)
        self.assertGreater(blue_violet[3], 20)
        pair = colours.distances((0, 150, 220), (130, 170, 30))
        self.assertLess(pair[3], pair[1] / 3)
        self.assertLess(pair[3], pair[2] / 3)

    def test_shipped_balls_keep_every_pair_apart(self):
        found = check.colour_distances(Content(RES))
        self.assertEqual(len(found), 37)
        for pair, values in found.items():
            self.assertGreaterEqual(min(values), check.MIN_COLOUR_DISTANCE, (pair, values))

    def test_a_purple_that_protanopes_take_for_blue_is_caught(self):
        with BrokenCopy() as copy:
            _, kind = art.PLAIN[4]
            sheet = ball_sheet(lambda k: art.plain_ball((150, 82, 214), kind, False, k))
            sheet.save(copy.path("balls/ball04.png"))
            errors = errors_of(lambda c, r, res: check.check_colours(c, r), copy.res)
        self.assertIn("balls 1 and 4: colour distance", "\n".join(errors))
        self.assertTrue(any("protanopia" in e for e in errors), errors)
        self.assertFalse(any("normal" in e for e in errors), errors)

    def test_a_gold_bonus_ball_close_to_plain_yellow_is_caught(self):
        with BrokenCopy() as copy:
            art.BONUS[0], old = (240, 206, 40), art.BONUS[0]
            try:
                ball_sheet(lambda k: art.bonus_ball(0, k)).save(copy.path("balls/ball09.png"))
            finally:
                art.BONUS[0] = old
            errors = errors_of(lambda c, r, res: check.check_colours(c, r), copy.res)
        self.assertTrue(errors)
        self.assertTrue(all(e.startswith("balls 2 and 9:") for e in errors), errors)
        self.assertTrue(any("under normal" in e for e in errors), errors)


class Rotation(unittest.TestCase):
    def test_balls_whose_frames_do_not_all_turn_are_caught(self):
        with BrokenCopy() as copy:
            # The ring ball with its first frame in every place; the one-star bonus ball turned
            # only in its last frame.
            path = copy.path("balls/ball02.png")
            first = Image.open(path).convert("RGBA").crop((0, 0, art.CELL, art.CELL))
            ball_sheet(lambda k: first).save(path)
            ball_sheet(lambda k: art.bonus_ball(0, 0 if k < 3 else 1)).save(copy.path("balls/ball09.png"))
            errors = errors_of(lambda c, r, res: check.check_pictures(c, r), copy.res)
        self.assertEqual(errors, ["b3: rotation frames 0 and 1, 0 and 2, 0 and 3, 1 and 2, 1 and 3, 2 and 3 look "
                                  "the same", "b10: rotation frames 0 and 1, 0 and 2, 1 and 2 look the same"])


    def test_a_wheel_that_jumps_back_at_frame_0_is_caught(self):
        with BrokenCopy() as copy:
            # The cloner's wheel with one colour a segment: it turns 22.5 degrees a frame, and
            # frame 0 after the last one turns it 67.5 degrees back.
            def wheel(k):
                ball = art.sphere(art.CELL, (246, 248, 255))
                layer, d = big(art.CELL, art.CELL)
                c, r = art.CELL * SS / 2, 12 * SS
                for i, colour in enumerate(art.CLONER_COLOURS):
                    d.pieslice([c - r, c - r, c + r, c + r], i * 90 + k * 22.5, i * 90 + k * 22.5 + 80,
                               fill=colour + (255,))
                ball.alpha_composite(small(layer))
                return ball
            ball_sheet(wheel).save(copy.path("balls/ball16.png"))
            errors = errors_of(lambda c, r, res: check.check_pictures(c, r), copy.res)
        self.assertEqual(len(errors), 1, errors)
        self.assertRegex(errors[0], r"^b17: the turn jumps from frame 3 back to frame 0 \(\d+ pixels change, at most "
                         r"\d+ in the other steps\)$")


class Clicks(unittest.TestCase):
    def test_a_note_cut_without_a_fade_clicks(self):
        t = np.arange(int(RATE * 0.6)) / RATE
        abrupt = 0.4 * np.sin(2 * np.pi * 392 * t) * np.exp(-t / 0.3)
        fade = int(RATE * 0.006)
        note = abrupt.copy()
        note[:fade] *= np.linspace(0, 1, fade)
        faded = note.copy()
        faded[int(RATE * 0.3) - fade:int(RATE * 0.3)] *= np.linspace(1, 0, fade)
        faded[int(RATE * 0.3):] = 0
        cut = note.copy()
        cut[int(RATE * 0.3):] = 0
        # a struck noise burst of 3 ms decay, like the interface click
        rng = np.random.RandomState(1)
        struck = np.concatenate([np.zeros(int(RATE * 0.1)),
                                 0.3 * rng.uniform(-1, 1, 2000) * np.exp(-np.arange(2000) / RATE / 0.003)])
        cases = [("cut", cut, [0.3]), ("faded", faded, []), ("struck", struck, []),
                 ("starts at full level", abrupt, [0.0]), ("quiet cut", cut * 0.0001, [])]
        for name, signal, want in cases:
            found = [round(s, 2) for s, _, _ in check.clicks(signal, RATE)]
            self.assertEqual(sorted(set(found)), want, name)

    def test_a_jingle_whose_last_note_is_cut_is_caught(self):
        with BrokenCopy() as copy:
            path = copy.path("sfx/gameover.ogg")
            samples = decode(path)
            self.assertEqual(errors_of(check.check_sounds, copy.res), [])
            samples[int(RATE * 1.2):] = 0
            encode(samples, path)
            errors = errors_of(check.check_sounds, copy.res)
        self.assertEqual(len(errors), 1, errors)
        self.assertRegex(errors[0], r"^sfx/gameover.ogg: clicks at 1\.20\d s")

    def test_music_whose_loop_joins_in_the_middle_of_a_bar_is_caught(self):
        with BrokenCopy() as copy:
            path = copy.path("music/1.ogg")
            # The same loop, started a sixteenth after the third bar line, between two hats:
            # nothing there covers the encoder's mismatch between the file's two ends.
            samples = np.roll(decode(path), -int(RATE * 8.25 * 60 / 112), axis=0)
            encode(samples, path)
            errors = errors_of(check.check_sounds, copy.res)
        self.assertTrue(any(e.startswith("music/1.ogg: the loop ticks at its join") for e in errors), errors)


class LoopSeam(unittest.TestCase):
    def test_a_loop_that_does_not_play_through_its_join_is_caught(self):
        # Four seconds of chords that repeat within the loop, at about -20 dBFS.
        t = np.arange(RATE * 4) / RATE
        chord = sum(0.05 * np.sin(2 * np.pi * f * t) for f in (110.0, 165.0, 277.5))
        steady = np.stack([chord, chord], axis=1)

        def shaped(gain):
            return steady * gain[:, None]

        ramp = np.ones(len(t))
        ramp[-int(RATE * 1.5):] = np.linspace(1, 0, int(RATE * 1.5))
        gap = np.ones(len(t))
        gap[:int(RATE * 0.03)] = 0
        hard = np.ones(len(t))
        hard[-int(RATE * 0.1):] = 2.5
        hard[:int(RATE * 0.1)] = 0.5
        quiet_start = np.ones(len(t))
        quiet_start[:int(RATE * 0.5)] = 0.35
        cases = [("plays through", steady, []),
                 ("fades out", shaped(ramp), ["the last 500 ms", "steps", "drops"]),
                 ("a gap after the join", shaped(gap), ["drops"]),
                 ("a step at the join", shaped(hard), ["steps"]),
                 ("starts quietly", shaped(quiet_start), ["the first 500 ms"])]
        for name, signal, want in cases:
            report = check.Report()
            check.check_loop_seam(report, "music/1.ogg", signal, RATE)
            found = [key for key in ("the last 500 ms", "the first 500 ms", "steps", "drops")
                     if any(key in e for e in report.errors)]
            self.assertEqual(found, want, (name, report.errors))
            self.assertEqual(len(report.errors), len(want), (name, report.errors))

    def test_a_loop_whose_groove_comes_in_after_its_first_bars_is_caught(self):
        # Twelve bars of half a second: a bass, a chord, a bell's upper partial and a hat on every
        # eighth; in the faulty cases a part is left out of the first bars.
        bars, bar = 12, 0.5
        t = np.arange(int(RATE * bars * bar)) / RATE
        rng = np.random.RandomState(5)
        hits = np.zeros(len(t))
        hits[::int(RATE * bar / 8)] = 1
        hats = np.convolve(hits, rng.uniform(-1, 1, 400) * np.exp(-np.arange(400) / 60.0))[:len(t)]
        spectrum = np.fft.rfft(hats)
        spectrum[np.fft.rfftfreq(len(t), 1.0 / RATE) < 6000] = 0
        parts = {"bass": 0.2 * np.sin(2 * np.pi * 55 * t), "chord": 0.05 * np.sin(2 * np.pi * 440 * t),
                 "bell": 0.01 * np.sin(2 * np.pi * 3000 * t), "hats": 0.1 * np.fft.irfft(spectrum, len(t))}

        def late(part, first_bars):
            x = dict(parts)
            x[part] = x[part].copy()
            x[part][:int(RATE * bar * first_bars)] = 0
            return sum(x.values())

        cases = [("plays through", sum(parts.values()), []),
                 ("hats from bar 4", late("hats", 3), ["above 5 kHz, bars 1, 2, 3 "]),
                 ("bass from bar 2", late("bass", 1), ["below 250 Hz, bars 1 "]),
                 ("no hats at all", sum(parts.values()) - parts["hats"], [])]
        for name, signal, want in cases:
            report = check.Report()
            check.check_loop_groove(report, "music/1.ogg", signal, RATE, bar)
            self.assertEqual(len(report.errors), len(want), (name, report.errors))
            for error, part in zip(report.errors, want):
                self.assertTrue(error.startswith("music/1.ogg: " + part), (name, error))

    def test_music_that_fades_out_before_its_join_is_caught(self):
        with BrokenCopy() as copy:
            path = copy.path("music/1.ogg")
            samples = decode(path)
            fade = int(RATE * 1.5)
            samples[-fade:] *= np.linspace(1, 0, fade)[:, None] ** 2
            encode(samples, path)
            errors = errors_of(check.check_sounds, copy.res)
        want = [r"^music/1\.ogg: the last 500 ms of the loop are at -[45]\d\.\d dBFS, the track at -2\d\.\d dBFS$",
                r"^music/1\.ogg: the level steps from -[6-9]\d\.\d to -[12]\d\.\d dBFS at the loop's join$",
                r"^music/1\.ogg: the level drops to -\d+\.\d dBFS at the loop's join, the track at -2\d\.\d dBFS$"]
        self.assertEqual(len(errors), len(want), errors)
        for error, pattern in zip(errors, want):
            self.assertRegex(error, pattern)


class Texts(unittest.TestCase):
    def test_a_pack_left_behind_its_source_is_caught(self):
        with BrokenCopy() as copy:
            lng = check.SourceFileLoader("lng", os.path.join(ROOT, "tools", "lng")).load_module()
            with open(copy.path("de.lng"), "rb") as f:
                texts = lng.unpack(f.read())
            texts[53] = texts[53] + " "
            with open(copy.path("de.lng"), "wb") as f:
                f.write(lng.pack(texts))
            report = check.Report()
            check.load_packs(copy.res, ["en", "de"], report)
        self.assertEqual(report.errors, ["de.lng: not packed from res-src/texts/de.txt (tools/lng pack)"])


class FontLicences(unittest.TestCase):
    def test_a_licence_without_the_fonts_own_notice_or_the_sheets_is_caught(self):
        with open(os.path.join(RES, "fonts", "OFL-Comfortaa.txt"), encoding="utf-8") as f:
            shipped = f.read()
        head, rest = shipped.split("\n", 1)
        derived = next(p for p in shipped.split("\n\n") if "drawn" in p)
        cases = [("the packager's line", "Copyright 2008-2017 Johan Aakerlund <aajohan@gmail.com>\n" + rest,
                  "does not begin with the font's own notice"),
                 ("no Reserved Font Name", head.split(", with Reserved")[0] + ".\n" + rest,
                  "does not begin with the font's own notice"),
                 ("no word of the sheets", shipped.replace(derived + "\n\n", ""),
                  "does not say that the glyph sheets big.png are drawn from the font and under its licence")]
        for name, text, want in cases:
            with BrokenCopy() as copy:
                with open(copy.path("fonts/OFL-Comfortaa.txt"), "w", encoding="utf-8") as f:
                    f.write(text)
                report = check.Report()
                check.check_font_licences(report, copy.res)
            self.assertEqual(len(report.errors), 1, (name, report.errors))
            self.assertIn("fonts/OFL-Comfortaa.txt: " + want, report.errors[0], name)


class ShippedContent(unittest.TestCase):
    def test_every_check_passes(self):
        self.assertEqual(check.main(["check.py", RES]), 0)


if __name__ == "__main__":
    unittest.main()
