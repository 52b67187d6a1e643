#!/usr/bin/python3
"""Tests of the level compiler and validator: run with python3 -m unittest from tools/levels."""

import contextlib
import copy
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402

SOURCE = os.path.join(levels.ROOT, "res-src", "levels.py")
FIELD = (8, 11)

SQUARE = [(0, 1, None), (2, 3, None), (0, 2, None), (1, 3, None), (0, 3, None), (1, 2, None)]
FIXTURE_SHAPES = [
    dict(cells=["1"]),
    dict(cells=["1 1"], links=[(0, 1, None)]),
    dict(cells=["1 1 1"], links=[(0, 1, None), (1, 2, None), (0, 2, 1)]),
    dict(cells=["1 1", "1 1"], links=SQUARE),
]
FIXTURE_LEVEL = dict(colours=4, goal=0, target=20, chain_size=5,
                     pieces=[(1, 0, 4), (2, 0, 3), (3, 0, 2), (0, 3, 2)],
                     objects=[dict(generator=(1, 0), x=3, y=6, path=[2000, 0, 0, 2, 0], states=[0, 0, 1, 1]),
                              dict(generator=(0, 2))])
# The worked fixture of the data format: four shapes and one level, 151 bytes.
FIXTURE_HEX = """
00 00 00 4c
00 00 00 05 01 01 00 01 00
00 00 00 09 02 01 00 01 01 03 00 01 ff
00 00 00 10 03 01 00 01 01 01 09 00 01 ff 01 02 ff 00 02 01
00 00 00 1a 02 02 00 01 01 01 01 12 00 01 ff 02 03 ff 00 02 ff 01 03 ff 00 03 ff 01 02 ff
00 00 00 47
04 08 00 00 14 05 00 ff ff ff ff 00
0c 01 00 04 02 00 03 03 00 02 00 03 02
00 02
00 00 03 00 06 05 07 d0 00 00 02 00 00 04 00 00 01 01 02 01 00 00 00 00 00 ff ff
00 00 00 00 00 00 00 00 02 00 02 00 00 00 00 ff ff
"""


def first(level, kind):
    """The first object of a level that is of the kind."""
    return next(o for o in level["objects"] if kind(o))


class EncodeTest(unittest.TestCase):
    def test_worked_fixture_bytes(self):
        data = levels.encode(FIXTURE_SHAPES, [FIXTURE_LEVEL])
        self.assertEqual(data, bytes.fromhex(FIXTURE_HEX))
        self.assertEqual(len(data), 151)

    def test_shipped_file_is_what_the_source_builds(self):
        shapes, lv = levels.load(SOURCE)
        self.assertEqual(levels.check(shapes, lv, FIELD), [])
        with open(os.path.join(levels.ROOT, "res", "game.dat"), "rb") as f:
            self.assertEqual(f.read(), levels.encode(shapes, lv))


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.shapes, self.levels = levels.load(SOURCE)

    def broken(self, change):
        shapes, lv = copy.deepcopy(self.shapes), copy.deepcopy(self.levels)
        change(shapes, lv)
        return levels.check(shapes, lv, FIELD)

    def test_each_rule_broken_once(self):
        cases = {
            "colour count": lambda s, lv: lv[0].update(colours=9),
            "goal type": lambda s, lv: lv[0].update(goal=5),
            "time limit": lambda s, lv: lv[1].update(time_limit=None),
            "drop interval": lambda s, lv: lv[0].update(drop=1000),
            "goal pair type": lambda s, lv: lv[2].update(pairs=[(0, 10), (14, 10), (2, 10), (3, 10)]),
            "piece weight": lambda s, lv: lv[0]["pieces"].append((4, 0, 0)),
            "bombs and dynamite": lambda s, lv: lv[0]["pieces"].append((1, 3, 1)),
            "no bombs": lambda s, lv: lv[6]["pieces"].append((0, 3, 1)),
            "matches itself": lambda s, lv: lv[0]["pieces"].append((2, 7, 1)),
            "extra-ball period": lambda s, lv: lv[1].update(extras=(0, 1, 0)),
            "path": lambda s, lv: lv[2]["objects"][1].update(path=[0, 0, 0, 4, 0]),
            "rotation": lambda s, lv: lv[3]["objects"][1].update(rotation=[0, 0, 360]),
            "time offset": lambda s, lv: lv[3]["objects"][1].update(offset=-5),
            "its balls leave": lambda s, lv: lv[2]["objects"][1].update(path=[3000, 0, 0, 5, 0]),
            "leave the field": lambda s, lv: lv[4]["objects"][1].update(y=-1),
            "fill rows": lambda s, lv: first(lv[0], lambda o: o.get("generator", (1,))[0] == 0).update(
                generator=(0, lv[0]["colours"])),
            "two same-type neighbours": lambda s, lv: lv[3]["objects"][0].update(header=(2, 7, 1)),
            "inline": lambda s, lv: first(lv[2], lambda o: "inline" in o).update(fixed=False),
            "link": lambda s, lv: s[1].update(links=[(0, 2, None)]),
            "not all joined": lambda s, lv: s[2].update(links=[(0, 1, None)]),
            "shape 0": lambda s, lv: s[0].update(cells=["1 1"], links=[(0, 1, None)]),
            "ball type": lambda s, lv: lv[2]["objects"][1].update(inline=(2, 1, [19, 1])),
            "endless": lambda s, lv: lv.pop(),
            "lies on another": lambda s, lv: lv[4]["objects"][1].update(y=10),
        }
        for words, change in cases.items():
            with self.subTest(rule=words):
                errors = self.broken(change)
                self.assertTrue(any(words in e for e in errors), errors)

    def test_the_object_zero_trap(self):
        # A solid wall as the first object touches itself: its three same-type balls pop at once.
        def change(s, lv):
            lv[1]["objects"].insert(0, dict(header=(2, 7, 1), x=0, y=4, fixed=True))
        self.assertTrue(any("two same-type" in e for e in self.broken(change)))

    def test_data_over_the_limit(self):
        def change(s, lv):
            lv[-1:-1] = [copy.deepcopy(lv[10]) for _ in range(60)]
        self.assertTrue(any("more than 7000" in e for e in self.broken(change)))


RULES = os.path.join(levels.ROOT, "tests", "data", "game-data-rules.txt")


def rule_table():
    """The base level set and the (field, patched data, first fault) rows of the rule table that
    the game's tests read too."""
    base, rows, field = "", [], None
    with open(RULES, encoding="utf-8") as f:
        lines = [line.strip() for line in f]
    for line in lines:
        if not line or line.startswith("#"):
            continue
        if line.startswith("base "):
            base += line[5:]
        elif line.startswith("field "):
            field = tuple(int(v) for v in line.split()[1:])
        else:
            patches, message = (part.strip() for part in line.split("|"))
            rows.append((field, patches.split(), message))
    data = bytes.fromhex(base)
    return data, [(f, patched(data, p), m) for f, p, m in rows]


def patched(data, patches):
    edits = []
    for patch in patches:
        at, hex_bytes = patch.split("=")
        start, _, count = at.partition("+")
        new = bytes.fromhex(hex_bytes)
        edits.append((int(start), int(count) if count else len(new), new))
    data = bytearray(data)
    for start, count, new in sorted(edits, reverse=True):
        data[start:start + count] = new
    return bytes(data)


class RuleTableTest(unittest.TestCase):
    def test_the_base_and_the_shipped_file_keep_every_rule(self):
        base, _ = rule_table()
        self.assertEqual(levels.check_data(base, FIELD), [])
        with open(os.path.join(levels.ROOT, "res", "game.dat"), "rb") as f:
            self.assertEqual(levels.check_data(f.read(), FIELD), [])

    def test_every_rule_is_worded_as_the_game_words_it(self):
        _, rows = rule_table()
        for field, data, message in rows:
            with self.subTest(message=message):
                errors = levels.check_data(data, field)
                self.assertTrue(errors)
                self.assertEqual(errors[0], message)

    def test_the_tool_names_the_source_file(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "broken.py")
            with open(source, "w") as f:
                f.write("SHAPES = %r\nLEVELS = [%r, dict(colours=4, goal=0, target=5000, pieces=[(1, 0, 1)])]\n"
                        % (FIXTURE_SHAPES, dict(FIXTURE_LEVEL, drop=0)))
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                self.assertEqual(levels.main(["levels.py", "check", source]), 1)
        self.assertEqual(err.getvalue(), "levels: %s: level record 0 (?): drop interval 0 is below 2000 ms\n" % source)

    def test_the_source_names_the_broken_record(self):
        shapes, lv = levels.load(SOURCE)
        lv[0]["colours"] = 9
        name = lv[0].get("name", "?")
        self.assertEqual(levels.check(shapes, lv, FIELD),
                         ["level record 0 (%s): colour count 9 is not 1 to 8" % name])


if __name__ == "__main__":
    unittest.main()
