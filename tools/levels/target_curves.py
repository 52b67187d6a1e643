#!/usr/bin/python3
"""Pass rates as a function of the target, for tuning a level set.

  target_curves.py CHECKER [SOURCE] [--seeds N] [--idle-seeds N] [--first-seed N] [--record N]
                   [--limit SECONDS]

Builds the level source (res-src/levels.py by default) with goals that no run meets: points
records ask for 30000 points and hold-out records for the checker's whole play limit. Then the
checker (level_checker of a release build) plays it with --runs. No player looks at the target, so
one run to its end tells what every smaller target gives: a points run that made p points before
it ended passes every target up to p, and a hold-out run that lasted t seconds every time limit up
to t. Prints a table a record: the target, then the share of runs that pass it for each player.
A points target is printed in points, ten times the source's `target`, which counts balls.
Records with other goals (colours, chains) and the endless last record are left out.

Hands off costs little beside the other players, so it plays more seeds (--idle-seeds, 1500 by
default): the rare runs that a pile left alone completes are what a target has to keep out.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402

GOAL_POINTS = (0, 4)
GOAL_TIME = 3
# In balls, as in the source: 30000 points.
OPEN_TARGET = 3000
# One second under the checker's play limit.
OPEN_TIME = 299
PLAYERS = ["idle", "greedy", "random keys", "aim", "random drags"]
POINTS_STEPS = range(100, 3001, 100)
TIME_STEPS = range(10, 300, 10)


def open_goals(level_list):
    """The levels with goals that no run meets, and the kind of each record's curve."""
    opened = []
    kinds = {}
    for i, level in enumerate(level_list):
        level = dict(level)
        last = i == len(level_list) - 1
        if level.get("goal") in GOAL_POINTS and not last:
            level["target"] = OPEN_TARGET
            kinds[i] = "points"
        elif level.get("goal") == GOAL_TIME:
            level["time_limit"] = OPEN_TIME
            kinds[i] = "time"
        opened.append(level)
    return opened, kinds


def read_runs(lines):
    """The runs the checker lists, by record and player: (end, seconds, points). Late players are
    left out: they are watched for a few seconds only."""
    runs = {}
    for line in lines:
        if not line.startswith("run |"):
            continue
        parts = [p.strip() for p in line.split("|")]
        player = parts[2]
        if " from " in player:
            continue
        record = int(parts[1])
        runs.setdefault((record, player), []).append(
            (parts[4], float(parts[5].split()[0]), int(parts[6].split()[0])))
    return runs


def passed_share(runs, kind, target):
    """The share of the runs, in per cent, that pass the target: points, or seconds held out."""
    if kind == "points":
        passed = sum(1 for _, _, points in runs if points >= target)
    else:
        passed = sum(1 for _, seconds, _ in runs if seconds >= target)
    return 100.0 * passed / len(runs)


def table(runs, kinds):
    out = []
    for record in sorted(kinds):
        kind = kinds[record]
        players = [p for p in PLAYERS if (record, p) in runs]
        if not players:
            continue
        out.append("record %d, %s: target | %s" % (record, "points" if kind == "points" else "seconds held out",
                                                   " | ".join(players)))
        for target in (POINTS_STEPS if kind == "points" else TIME_STEPS):
            shares = [passed_share(runs[(record, p)], kind, target) for p in players]
            out.append("%d | %s" % (target, " | ".join("%.1f %%" % s for s in shares)))
        out.append("")
    return "\n".join(out)


def play(checker, data, args):
    result = subprocess.run([checker, "--runs"] + args + [data], stdout=subprocess.PIPE,
                            universal_newlines=True)
    # 1 is a set that breaks rules, which a set with open goals does.
    if result.returncode not in (0, 1):
        raise SystemExit("target_curves: the checker failed on %s" % data)
    return result.stdout.splitlines()


def main(argv):
    parser = argparse.ArgumentParser(description="Pass rates as a function of the target.")
    parser.add_argument("checker")
    parser.add_argument("source", nargs="?", default=os.path.join(levels.ROOT, "res-src", "levels.py"))
    parser.add_argument("--seeds", type=int, default=150)
    parser.add_argument("--idle-seeds", type=int, default=1500)
    parser.add_argument("--first-seed", type=int, default=5000)
    parser.add_argument("--record", type=int)
    # The checker's play limit; a hold-out run still going at the limit has lasted that long.
    parser.add_argument("--limit", type=int)
    options = parser.parse_args(argv[1:])
    shapes, level_list = levels.load(options.source)
    opened, kinds = open_goals(level_list)
    errors = levels.check(shapes, opened)
    if errors:
        raise SystemExit("target_curves: %s" % "; ".join(errors))
    if options.record is not None:
        kinds = {r: k for r, k in kinds.items() if r == options.record}
    folder = tempfile.mkdtemp()
    try:
        data = os.path.join(folder, "game.dat")
        with open(data, "wb") as f:
            f.write(levels.encode(shapes, opened))
        shutil.copy(os.path.join(levels.ROOT, "res", "settings.ini"), folder)
        common = ["--first-seed", str(options.first_seed)]
        if options.record is not None:
            common += ["--record", str(options.record)]
        if options.limit is not None:
            common += ["--limit", str(options.limit)]
        lines = play(options.checker, data, common + ["--seeds", str(options.seeds), "--random-seeds",
                                                      str(options.seeds), "--players",
                                                      "greedy,random-keys,aim,random-drags"])
        lines += play(options.checker, data, common + ["--seeds", str(options.idle_seeds), "--hands-off-seeds",
                                                      str(options.idle_seeds), "--players", "idle"])
    finally:
        shutil.rmtree(folder)
    print(table(read_runs(lines), kinds))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
