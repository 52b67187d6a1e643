#!/usr/bin/python3
"""Tests of the level checker (the program named by LEVEL_CHECKER): run with python3 -m unittest
from tools/levels."""

import contextlib
import io
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402
import target_curves  # noqa: E402
from test_levels import FIXTURE_SHAPES as SHAPES  # noqa: E402

CHECKER = os.environ.get("LEVEL_CHECKER", "")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
PREVIOUS_SET = os.path.join(FIXTURES, "previous-set.dat")
# The set before the random players: random input passes nearly all of it.
RANDOM_WINS_SET = os.path.join(FIXTURES, "random-wins-set.dat")

# The shapes of the worked fixture: ball, domino, bar and square.
PIECES = [(1, 0, 4), (2, 0, 3), (3, 0, 2)]
FILL = dict(generator=(0, 1))


def stones(x, y, columns):
    return dict(header=(0, 7, 1), inline=(columns, 1, [1] * columns), x=x, y=y, fixed=True)


def level(**fields):
    return dict(dict(colours=5, goal=0, target=20, pieces=PIECES), **fields)


# A record for each rule, the last one endless; each row is a record and the words of a rule it
# breaks (it may break others too).
FIXTURE = [
    level(colours=3, target=3),
    level(colours=6, target=100, objects=[FILL, stones("center", 0, 2)]),
    level(colours=3, target=3),
    level(colours=6, goal=2, chain_size=100, chain_count=1, objects=[FILL, stones("center", 4, 2)]),
    level(objects=[FILL, stones(0, 0, 8)]),
    level(objects=[FILL, dict(header=(0, 3, 1), x=3, y=6, fixed=True)]),
    level(extras=(0, 1, 2), objects=[FILL, stones("center", 1, 2), dict(header=(0, 2, 1), x=7, y=6, fixed=True)]),
    # Random input passes none of this one and most of the next: a step up of its ramp on 300 runs.
    level(colours=6, target=100),
    level(colours=3, target=10, objects=[FILL, stones("center", 1, 2)]),
    level(colours=6, target=1000),
]
BROKEN = [
    (0, "completed with hands off in 2 of 2 runs"),
    (1, r"lost with hands off at \d\.\d s, before 15\.0 s"),
    (1, r"goal met in a median of more than the play limit by the greedy player, more than 90\.0 s"),
    (2, "completed with hands off in 2 of 2 runs"),
    (3, "passed in only 0 of 2 runs by the greedy player, less than 90 %"),
    (3, "passed in only 0 of 2 runs by the aim player, less than 90 %"),
    # The first mode's fourth level is the second mode's first: both keep its bound.
    (3, r"goal met in a median of more than the play limit by the greedy player, more than 60\.0 s"),
    (3, r"goal met in a median of more than the play limit by the aim player, more than 60\.0 s"),
    (4, r"lost at \d+\.\d s by the greedy player"),
    (4, r"lost at \d+\.\d s by the random drags player from 3\.0 s"),
    (5, r"a fixed special is gone at 0\.\d s, before a piece could reach it by the idle player"),
    (5, r"a fixed special is gone at 0\.\d s, before the first move by the greedy player"),
    (6, r"a fixed special lies in an extra-ball lane \(column 7\)"),
    (6, r"lost with hands off at \d\.\d s, before 10\.0 s"),
    (8, r"passed in [3-4] of 4 runs by the random keys player, more than 50 %"),
    (8, r"passed in [3-4] of 4 runs by the random drags player, more than 50 %"),
]
# The fixture's goals are points and one of chains.
MISSING_GOALS = ["first mode: no level of its first 10 has a clear-colours goal",
                 "first mode: no level of its first 10 has a hold-out goal",
                 "second mode: no level of its first 7 has a clear-colours goal",
                 "second mode: no level of its first 7 has a hold-out goal"]
# The shipped set, and seeds of random drags that once lost its endless level (record 12) at 4 to
# 6 s: two pieces pushed onto its turning bar while it stood upright came to rest above the top
# line. The last one is the player's late run.
SHIPPED_SET = os.path.join(levels.ROOT, "res", "game.dat")
BAR_SEEDS = [(50164, ""), (403897, ""), (418530, ""), (435558, ""), (449152, ""), (414370, " from 3.0 s")]
# Rules that records keep: the best player meets record 0's goal within its minute.
KEPT = [(0, "goal met in a median of"), (0, "passed in only")]
# Idle, the greedy and the random keys players, and the two late: every record; the aim and the
# random drags players, and the two late, from record 3 on.
PLAYERS_FIRST_MODE, PLAYERS_SECOND_MODE = 5, 4


@unittest.skipUnless(CHECKER, "LEVEL_CHECKER names no checker")
class CheckerTest(unittest.TestCase):
    # Hands off on its sample's seeds alone unless a test asks for more.
    @staticmethod
    def check(path, *options, hands_off=("--hands-off-seeds", "2")):
        run = subprocess.run([CHECKER, "--seeds", "2", "--random-seeds", "4", *hands_off, "--limit", "30", *options,
                              path],
                             capture_output=True, text=True, timeout=600)
        return run.returncode, run.stdout, run.stderr

    @classmethod
    def check_levels(cls, levels_list, *options, **keywords):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "game.dat")
            with open(path, "wb") as f:
                f.write(levels.encode(SHAPES, levels_list))
            return cls.check(path, *options, **keywords)

    def failures(self, out):
        return [line for line in out.splitlines() if line.startswith("FAIL ")]

    @classmethod
    def setUpClass(cls):
        # One run of the fixture serves every test that reads its table.
        cls.fixture_status, cls.fixture_out, _ = cls.check_levels(FIXTURE) if CHECKER else (0, "", "")

    def test_every_rule_is_found_in_its_record(self):
        status, out = self.fixture_status, self.fixture_out
        self.assertEqual(status, 1, out)
        failures = self.failures(out)
        for record, words in BROKEN:
            with self.subTest(record=record, rule=words):
                pattern = "FAIL record %d: %s" % (record, words)
                self.assertTrue(any(re.fullmatch(pattern, line.split(" (seed")[0]) for line in failures), out)
        for record, words in KEPT:
            with self.subTest(record=record, kept=words):
                self.assertFalse(any(line.startswith("FAIL record %d: %s" % (record, words)) for line in failures), out)
        # Random input passes none of record 7 and most of record 8, but its ramp is not judged on 4 runs.
        self.assertFalse(any(re.search(r"by the random \w+ player, more than record", line) for line in failures), out)
        self.assertEqual([line for line in failures if not line.startswith("FAIL record")],
                         ["FAIL " + words for words in MISSING_GOALS])
        # The endless record is never met; it breaks nothing for that.
        self.assertFalse(any(line.startswith("FAIL record 9:") for line in failures), out)

    def test_the_table_has_a_row_a_player_and_record(self):
        out = self.fixture_out
        rows = [line for line in out.splitlines() if re.match(r"\| \d+ \| \d+ \| [-\d]+ \| [^|]+ \| [a-z]", line)]
        self.assertEqual(len(rows), PLAYERS_FIRST_MODE * len(FIXTURE) + PLAYERS_SECOND_MODE * (len(FIXTURE) - 3))
        self.assertIn("| 2 | 3 | - | points 30, 3 colours, drop 5000 ms | idle | 2/2 | 0/2 | 0/2 | 0/2 |", out)
        # The summary: a row a level, the best players' passed runs and median time, random input's
        # and hands off's passed runs.
        self.assertIn("| 2 | 3 | - | points 30, 3 colours, drop 5000 ms | 2/2 | 12.4 | - | - | 90.0 | 4/4 | - | 80 % "
                      "| 2/2 | 2/2 |", out)
        self.assertIn("| 9 | 10 | 7 | points 10000, 6 colours, drop 5000 ms | 0/2 | not met | 0/2 | not met | - | 0/4 "
                      "| 0/4 | - | 0/2 | 0/2 |", out)

    def test_the_answer_does_not_depend_on_the_processes(self):
        # The seeds alone decide every run: one process and three give the same tables. The
        # first line names the file.
        _, alone, _ = self.check_levels(FIXTURE[3:6] + FIXTURE[-1:], "--jobs", "1")
        _, spread, _ = self.check_levels(FIXTURE[3:6] + FIXTURE[-1:], "--jobs", "3")
        self.assertIn("broken rules", alone)
        self.assertEqual(alone.split("\n", 1)[1], spread.split("\n", 1)[1])

    def test_the_seeds_count_up_from_the_first_seed_given(self):
        # Record 0 here is lost with hands off in every run: the failure names the first run's seed.
        for options, first in (((), 1000), (("--first-seed", "5000"), 5000)):
            with self.subTest(options=options):
                _, out, _ = self.check_levels(FIXTURE[1:2] + FIXTURE[-1:], *options, "--limit", "10")
                self.assertIn("seeds from %d " % first, out.splitlines()[0])
                self.assertRegex(out, r"FAIL record 0: lost with hands off at \d\.\d s, before 15\.0 s \(seed %d\)" % first)

    def test_the_players_named_alone_play_and_every_run_is_listed(self):
        # Record 0 is met with hands off, record 1 passed by no best player: with hands off alone
        # only the first is found, and each run is listed with its seed and how it ended.
        status, out, _ = self.check_levels(FIXTURE[0:1] + FIXTURE[3:4] + FIXTURE[-1:], "--players", "idle",
                                           "--runs")
        self.assertEqual(status, 1, out)
        runs = [line for line in out.splitlines() if line.startswith("run | ")]
        self.assertEqual(len(runs), 3 * 2, out)
        for seed in (1000, 1001):
            self.assertRegex(out, r"run \| 0 \| idle \| seed %d \| goal met \| \d+\.\d s \| \d+ points" % seed)
        rows = [line for line in out.splitlines() if re.match(r"\| \d+ \| \d+ \| [-\d]+ \| [^|]+ \| [a-z]", line)]
        self.assertEqual(len(rows), 3, out)
        self.assertTrue(all("| idle |" in row for row in rows), out)
        self.assertEqual([line for line in self.failures(out) if line.startswith("FAIL record")],
                         ["FAIL record 0: completed with hands off in 2 of 2 runs (seeds 1000 to 1001)"])
        # A player's late runs come with it.
        _, out, _ = self.check_levels(FIXTURE[-1:], "--players", "greedy,random-drags", "--runs", "--limit", "1")
        for player, runs in (("greedy", 2), ("greedy from 3.0 s", 2), ("random drags", 0), ("idle", 0)):
            with self.subTest(player=player):
                self.assertEqual(len(re.findall(r"^run \| 0 \| %s \| seed" % player, out, re.M)), runs, out)

    def test_hands_off_plays_300_seeds_and_completes_one_run_of_30_at_most(self):
        # Record 0 here is met with hands off in most runs: each block of 30 seeds breaks the rule,
        # and so do all 300; the summary gives the sample's passes and all of them.
        status, out, _ = self.check_levels(FIXTURE[0:1] + FIXTURE[-1:], "--players", "idle", "--limit", "17",
                                           hands_off=())
        self.assertEqual(status, 1, out)
        failures = "\n".join(self.failures(out))
        for first in range(1000, 1300, 30):
            self.assertRegex(failures, r"FAIL record 0: completed with hands off in \d+ of 30 runs \(seeds %d to %d\)"
                             % (first, first + 29))
        self.assertRegex(failures, r"FAIL record 0: completed with hands off in \d+ of 300 runs, more than 2 %")
        self.assertRegex(out, r"\| 0 \| 1 \| - \| points 30, [^|]+ \| - \| - \| - \| - \| 60\.0 \| - \| - \| - "
                              r"\| \d/2 \| \d+/300 \|")
        # The endless record, lost with hands off in every run, completes none.
        self.assertNotIn("FAIL record 1: completed", failures)

    def test_the_best_players_ramp_rises_from_the_first_level(self):
        # The second level is passed in no run and the third in all: a step up of the ramp, found
        # although random input's ramp begins only at the third level.
        _, out, _ = self.check_levels([FIXTURE[0], FIXTURE[1], FIXTURE[0], FIXTURE[-1]], "--players", "greedy",
                                      "--seeds", "4", "--limit", "20")
        self.assertRegex(out, r"FAIL record 2: passed in [34] of 4 runs by the greedy player, more than record 1 "
                              r"\(0\) by over 2 runs")
        self.assertNotRegex(out, r"FAIL record 1: passed in \d of 4 runs by the greedy player, more than record 0")

    def test_the_ramp_tolerance_follows_the_run_count(self):
        # Two equally hard levels differ by more in fewer than one sample in twenty; the runs last
        # a second, as only the printed tolerance counts.
        cases = [(2, 4, 2, None), (30, 30, 6, None), (10, 300, 4, 20), (2, 400, 2, 23)]
        for seeds, random_seeds, best, random in cases:
            with self.subTest(seeds=seeds, random_seeds=random_seeds):
                _, out, _ = self.check_levels(FIXTURE[-1:], "--seeds", str(seeds), "--random-seeds",
                                              str(random_seeds), "--limit", "1")
                line = "passed in at most %d of %d runs more than the level before it by the best player" % (best, seeds)
                if random is None:
                    line += "; random input's ramp is judged on 300 runs a level or more (--random-seeds)."
                else:
                    line += ", %d of %d by random input." % (random, random_seeds)
                self.assertIn(line, out)

    def test_random_inputs_ramp_is_judged_on_300_runs(self):
        # Random keys pass none of the third record and nearly all of the fourth.
        levels_list = FIXTURE[2:3] * 2 + FIXTURE[7:9] + FIXTURE[-1:]
        for random_seeds, broken in ((299, False), (300, True)):
            with self.subTest(random_seeds=random_seeds):
                _, out, _ = self.check_levels(levels_list, "--players", "random-keys", "--random-seeds",
                                              str(random_seeds), "--limit", "30")
                found = re.search(r"FAIL record 3: passed in \d+ of %d runs by the random keys player, more than "
                                  r"record 2 \(0\) by over 20 runs" % random_seeds, out)
                self.assertEqual(bool(found), broken, out)

    def test_the_shipped_endless_level_is_not_lost_early_to_pieces_on_its_turning_bar(self):
        for seed, late in BAR_SEEDS:
            with self.subTest(seed=seed):
                status, out, err = self.check(SHIPPED_SET, "--record", "12", "--players", "random-drags",
                                              "--random-seeds", "1", "--first-seed", str(seed), "--limit", "10",
                                              "--runs")
                self.assertEqual(status, 0, out + err)
                line = "run | 12 | random drags%s | seed %d | " % (late, seed)
                runs = [r for r in out.splitlines() if r.startswith(line)]
                self.assertEqual(len(runs), 1, out)
                self.assertNotIn("| lost |", runs[0])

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

    def test_a_set_that_random_input_passes_is_refused(self):
        status, out, _ = self.check(RANDOM_WINS_SET, "--seeds", "3", "--random-seeds", "5", "--limit", "120")
        self.assertEqual(status, 1, out)
        for words in ("record 1: completed with hands off in 3 of 3 runs",
                      # Gone after the first move, but before a piece could have been brought.
                      "record 10: a fixed special is gone at 4.6 s, before a piece could reach it by the idle player",
                      "record 2: passed in 5 of 5 runs by the random keys player, more than 80 %",
                      "record 5: lost with hands off at 2.5 s",
                      "record 5: lost at 2.5 s by the greedy player from 3.0 s",
                      "record 8: passed in 5 of 5 runs by the random drags player, more than 50 %",
                      "record 10: passed in 4 of 5 runs by the random keys player, more than 25 %"):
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
        # Numbers out of their range, or not numbers: a limit whose milliseconds would wrap round to
        # 0.4 s among them.
        for options in (("--seeds",), ("--first-seed", "-1"), ("--players", "idle,nobody"), ("--seeds", "0"),
                        ("--seeds", "2x"), ("--random-seeds", "100001"), ("--hands-off-seeds", "-3"),
                        ("--limit", "18446744073709552"), ("--limit", "9223372036854775807"),
                        ("--limit", "99999999999999999999"), ("--limit", "86401"), ("--limit", ""), ("--jobs", "-1"),
                        ("--record", "4294967296"), ("--first-seed", "9223372036854775807")):
            with self.subTest(options=options):
                status, _, err = self.check("game.dat", *options)
                self.assertEqual(status, 2)
                self.assertIn("usage", err)
        # The top of each range is a number taken.
        for options in (("--limit", "86400"), ("--seeds", "100000"), ("--first-seed", "1000000000000000")):
            with self.subTest(options=options):
                status, _, err = self.check(os.path.join(FIXTURES, "missing.dat"), *options)
                self.assertEqual(status, 2)
                self.assertIn("cannot read", err)


class TargetCurvesTest(unittest.TestCase):
    RUNS = """run | 0 | idle | seed 1000 | lost | 20.0 s | 300 points
run | 0 | idle | seed 1001 | lost | 30.0 s | 700 points
run | 0 | greedy | seed 1000 | open | 300.0 s | 2500 points
run | 0 | greedy from 3.0 s | seed 1000 | open | 10.0 s | 0 points
run | 1 | aim | seed 1000 | lost | 95.0 s | 900 points
run | 1 | aim | seed 1001 | goal met | 299.0 s | 3000 points
"""

    def test_a_run_passes_every_target_up_to_what_it_reached(self):
        runs = target_curves.read_runs(self.RUNS.splitlines())
        # Late players are watched for seconds only: they tell nothing of a target.
        self.assertEqual(sorted(runs), [(0, "greedy"), (0, "idle"), (1, "aim")])
        cases = [((0, "idle"), "points", 300, 100.0), ((0, "idle"), "points", 301, 50.0),
                 ((0, "idle"), "points", 800, 0.0), ((0, "greedy"), "points", 2500, 100.0),
                 ((1, "aim"), "time", 95, 100.0), ((1, "aim"), "time", 96, 50.0), ((1, "aim"), "time", 299, 50.0)]
        for key, kind, target, share in cases:
            with self.subTest(player=key, target=target):
                self.assertEqual(target_curves.passed_share(runs[key], kind, target), share)

    def test_only_points_and_hold_out_records_get_open_goals(self):
        level_list = [level(target=20), level(goal=3, time_limit=60), level(goal=1, pairs=[(0, 3)] * 4),
                      level(target=9999)]
        opened, kinds = target_curves.open_goals(level_list)
        self.assertEqual(kinds, {0: "points", 1: "time"})
        self.assertEqual(opened[0]["target"], target_curves.OPEN_TARGET)
        self.assertEqual(opened[1]["time_limit"], target_curves.OPEN_TIME)
        # The endless last record and the source itself are left as they were.
        self.assertEqual(opened[3]["target"], 9999)
        self.assertEqual(level_list[0]["target"], 20)

    @unittest.skipUnless(CHECKER, "LEVEL_CHECKER names no checker")
    def test_the_checker_plays_the_open_set_and_a_table_comes_for_each_record(self):
        # Records 0 to 2 are the first mode's alone; the second mode's players come in at record 3.
        source_levels = [level(colours=3, target=5, objects=[FILL]), level(), level(),
                         level(goal=3, time_limit=20, objects=[FILL]), level(colours=6, target=1000)]
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "levels.py")
            with open(source, "w") as f:
                f.write("SHAPES = %r\nLEVELS = %r\n" % (SHAPES, source_levels))
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                target_curves.main(["target_curves.py", CHECKER, source, "--seeds", "2", "--idle-seeds", "3",
                                    "--limit", "15"])
        text = out.getvalue()
        for record in range(3):
            self.assertIn("record %d, points: target | idle | greedy | random keys\n" % record, text)
        self.assertIn("record 3, seconds held out: target | idle | greedy | random keys | aim | random drags\n", text)
        self.assertNotIn("record 4", text)
        # No run outlasts the play limit.
        self.assertIn("\n20 | 0.0 % | 0.0 % | 0.0 % | 0.0 % | 0.0 %\n", text)
        # A higher target is passed by no more runs than a lower one.
        for block in text.strip().split("\n\n"):
            rows = [[float(v.rstrip(" %")) for v in row.split(" | ")[1:]] for row in block.splitlines()[1:]]
            for player in range(len(rows[0])):
                shares = [row[player] for row in rows]
                self.assertEqual(shares, sorted(shares, reverse=True), block)


if __name__ == "__main__":
    unittest.main()
