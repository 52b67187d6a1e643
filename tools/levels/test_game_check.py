"""The game's check of game.dat (src/game/level/GameDataCheck.cpp, through the program named by
GAME_DATA_VERDICT) and the level tool's (levels.check_data) are handed the same broken files:
each cut at every length, the base set of the rule table with each byte changed, and the rule
table's rows. Both must refuse the same ones, with the same first fault. The tool alone refuses a
set of more than 7000 bytes, of which the game reads the first 7000 (levels past them would be
lost); after that fault it judges those 7000 bytes as the game does."""
import os
import subprocess
import tempfile
import unittest

import levels
from test_levels import FIELD, rule_table

VERDICT = os.environ.get("GAME_DATA_VERDICT", "")


def broken_files():
    base, rows = rule_table()
    with open(os.path.join(levels.ROOT, "res", "game.dat"), "rb") as f:
        shipped = f.read()
    files = [("rule row: " + message, data) for field, data, message in rows if field == FIELD]
    for name, data in (("base", base), ("shipped", shipped)):
        files += [("%s cut to %d bytes" % (name, n), data[:n]) for n in range(len(data))]
    for at, old in enumerate(base):
        for new in sorted({0x00, 0x01, 0x7F, 0x80, 0xFF, (old + 1) & 0xFF, (old - 1) & 0xFF} - {old}):
            files.append(("base byte %d %02x to %02x" % (at, old, new), base[:at] + bytes([new]) + base[at + 1:]))
    files.append(("shipped with zeros up to 7000 bytes", shipped.ljust(levels.DATA_LIMIT, b"\0")))
    files.append(("shipped with zeros past 7000 bytes", shipped.ljust(levels.DATA_LIMIT + 1, b"\0")))
    return files


@unittest.skipUnless(VERDICT, "GAME_DATA_VERDICT names no program")
class SameVerdictsTest(unittest.TestCase):
    def test_the_game_and_the_tool_refuse_the_same_files(self):
        files = broken_files()
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for i, (_, data) in enumerate(files):
                paths.append(os.path.join(folder, "%d.dat" % i))
                with open(paths[-1], "wb") as f:
                    f.write(data)
            game = subprocess.run([VERDICT] + paths, capture_output=True, text=True, check=True).stdout
        verdicts = game.splitlines()
        self.assertEqual(len(verdicts), len(files))
        differ = []
        for (what, data), theirs in zip(files, verdicts):
            errors = levels.check_data(data, FIELD)
            if len(data) > levels.DATA_LIMIT:
                self.assertEqual(errors[0], "the data is %d bytes, more than 7000" % len(data), what)
                errors = errors[1:]
            ours = errors[0] if errors else "ok"
            if ours != theirs:
                differ.append("%s: the game says %r, the tool %r" % (what, theirs, ours))
        self.assertEqual(differ, [], "%d of %d files:\n" % (len(differ), len(files)) + "\n".join(differ[:30]))


if __name__ == "__main__":
    unittest.main()
