#!/usr/bin/python3
"""Tests of the level checker (the program named by LEVEL_CHECKER): run with python3 -m unittest
from tools/levels."""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402
from test_levels import FIXTURE_SHAPES as SHAPES  # noqa: E402

CHECKER = os.environ.get("LEVEL_CHECKER", "")
PREVIOUS_SET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "previous-set.dat")

# The shapes of the worked fixture: ball, domino, bar and square.
PIECES = [(1, 0, 4), (2, 0, 3), (3, 0, 2)]
FILL = dict(generator=(0, 1))


def stones(x, y, columns):
    return dict(header=(0, 7, 1), inline=(columns, 1, [1] * columns), x=x, y=y, fixed=True)


def level(**fields):
    return dict(dict(colours=5, goal=0, target=20, pieces=PIECES), **fields)


# One record for each rule, after two the idle player may complete; each row is the record and
# the words of its broken rule.
FIXTURE = [
    level(colours=3, target=3),
    level(colours=3, target=3),
    level(colours=3, target=3),
    level(colours=6, goal=2, chain_size=100, chain_count=1, objects=[FILL, stones("center", 1, 2)]),
    level(objects=[FILL, stones(0, 0, 8)]),
    level(objects=[FILL, dict(header=(0, 3, 1), x=3, y=6, fixed=True)]),
    level(extras=(0, 1, 2), objects=[FILL, stones("center", 1, 2), dict(header=(0, 2, 1), x=7, y=6, fixed=True)]),
    level(colours=6, target=1000),
]
BROKEN = [
    (2, "completed with hands off in 2 of 2 runs"),
    (3, "its goal is never met by the greedy player"),
    (3, "its goal is never met by the aim player"),
    (4, r"lost at \d+\.\d s by the greedy player"),
    (5, r"a fixed special is gone at 0\.\d s, before the first move by the idle player"),
    (6, r"a fixed special lies in an extra-ball lane \(column 7\)"),
]


@unittest.skipUnless(CHECKER, "LEVEL_CHECKER names no checker")
class CheckerTest(unittest.TestCase):
    def check(self, path, *options):
        run = subprocess.run([CHECKER, "--seeds", "2", "--limit", "30", *options, path],
                             capture_output=True, text=True, timeout=600)
        return run.returncode, run.stdout, run.stderr

    def check_levels(self, levels_list):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "game.dat")
            with open(path, "wb") as f:
                f.write(levels.encode(SHAPES, levels_list))
            return self.check(path)

    def test_every_rule_is_found_in_its_record(self):
        status, out, _ = self.check_levels(FIXTURE)
        self.assertEqual(status, 1, out)
        failures = [line for line in out.splitlines() if line.startswith("FAIL ")]
        for record, words in BROKEN:
            with self.subTest(record=record, rule=words):
                pattern = "FAIL record %d: %s" % (record, words)
                self.assertTrue(any(re.fullmatch(pattern, line.split(" (seed")[0]) for line in failures), out)
        # The first two records may be completed with hands off; the endless one is never met.
        for record in (0, 1, 7):
            self.assertFalse(any(line.startswith("FAIL record %d:" % record) for line in failures), out)

    def test_the_table_has_a_row_a_player_and_record(self):
        _, out, _ = self.check_levels(FIXTURE)
        rows = [line for line in out.splitlines() if re.match(r"\| \d+ \|", line)]
        # Idle and greedy for every record, the aim player from record 3 on.
        self.assertEqual(len(rows), 2 * len(FIXTURE) + len(FIXTURE) - 3)
        self.assertIn("| 2 | 3 | - | points 30, 3 colours, drop 5000 ms | idle | 2/2 | 0/2 | 0/2 | 0/2 |", out)

    def test_the_previous_level_set_is_refused(self):
        with open(PREVIOUS_SET, "rb") as f:
            data = bytearray(f.read())
        # Its endless level asked for 32767 balls, more than the data's rules allow now.
        at = struct.unpack_from(">i", data, 0)[0]
        last = at
        while at + 4 <= len(data):
            last = at
            at += 4 + struct.unpack_from(">i", data, at)[0]
        struct.pack_into(">h", data, last + 4 + 3, 9999)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "game.dat")
            with open(path, "wb") as f:
                f.write(data)
            # Long enough for its third level, done with hands off at 87 s.
            status, out, _ = self.check(path, "--limit", "120")
        self.assertEqual(status, 1, out)
        self.assertIn("| 6 | 7 | 4 | points 99990, 6 colours", out)
        for words in ("record 2: completed with hands off", "record 3: completed with hands off",
                      "record 4: a fixed special is gone at 0.6 s", "record 5: a fixed special lies in an extra-ball lane"):
            with self.subTest(rule=words):
                self.assertIn("FAIL " + words, out)

    def test_files_it_cannot_use(self):
        with tempfile.TemporaryDirectory() as folder:
            garbage = os.path.join(folder, "garbage.dat")
            with open(garbage, "wb") as f:
                f.write(b"\x7f" * 16)
            cases = {
                "no such file": (os.path.join(folder, "missing.dat"), "cannot read"),
                "not game data": (garbage, "level table offset"),
            }
            for name, (path, words) in cases.items():
                with self.subTest(case=name):
                    status, _, err = self.check(path)
                    self.assertEqual(status, 2)
                    self.assertIn(words, err)
        status, _, err = self.check("--seeds")
        self.assertEqual(status, 2)
        self.assertIn("usage", err)


if __name__ == "__main__":
    unittest.main()
