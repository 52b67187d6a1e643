#!/usr/bin/python3
"""Builds res/game.dat from the level source res-src/levels.py, after checking every rule the
game and its levels rely on.

  levels.py build [SOURCE] [OUT]     check, then write the data file (default res/game.dat)
  levels.py check [SOURCE]           check only
  levels.py verify [SOURCE] [FILE]   check, and fail unless FILE holds exactly the built bytes

The source is a Python module defining SHAPES and LEVELS (see res-src/levels.py). Exits 1 with
one line per broken rule.
"""

import math
import os
import runpy
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

DATA_LIMIT = 7000
MAX_FIELD_COLUMNS = 8
MAX_PIECE_CELLS = 12
LAST_BALL_TYPE = 16
TYPE_COUNT_LIMIT = 14
SYMBOL_BASE = 8192
X_SYMBOLS = {"left": 8192, "center": 8193, "right": 8194}
Y_SYMBOLS = {"top": 8195, "middle": 8196, "bottom": 8197}
ITEM_BASE = {1: 9, 2: 15, 3: 14, 5: 16, 7: 12}
ITEM_BOMB, ITEM_DYNAMITE = 3, 2
GOAL_TYPES, GOAL_TIME = 1, 3
# The endless last level: a long points goal whose points fit the score's five digits.
ENDLESS_TARGETS = range(1000, 10000)


class LevelError(Exception):
    pass


# ---------------------------------------------------------------- encoding

def s8(v):
    if not -128 <= v <= 127:
        raise LevelError("value %d does not fit a byte" % v)
    return struct.pack(">b", v)


def s16(v):
    if not -32768 <= v <= 32767:
        raise LevelError("value %d does not fit a short" % v)
    return struct.pack(">h", v)


def word(v):
    return struct.pack(">i", v)


def count(n):
    if not 0 <= n <= 127:
        raise LevelError("list of %d entries is longer than 127" % n)
    return s8(n)


def byte_list(values):
    if not values:
        return s8(0)
    return count(len(values)) + b"".join(s8(v) for v in values)


def short_list(values):
    if not values:
        return s8(0)
    return count(len(values)) + b"".join(s16(v) for v in values)


def mixed_list(values):
    if not values:
        return s8(0)
    return count(len(values)) + s16(values[0]) + b"".join(s8(v) for v in values[1:])


def shape_cells(shape):
    rows = shape["cells"]
    return [int(c) for row in rows for c in row.split()], len(rows[0].split()), len(rows)


def encode_shape(shape):
    cells, columns, rows = shape_cells(shape)
    links = b"".join(s8(a) + s8(b) + s8(-1 if c is None else c) for a, b, c in shape.get("links", []))
    body = s8(columns) + s8(rows) + s8(0) + b"".join(s8(v) for v in cells) + count(len(links)) + links
    return word(len(body)) + body


def position_value(v, symbols):
    if isinstance(v, str):
        return symbols[v]
    return v


def encode_object(o):
    inline = o.get("inline")
    out = byte_list(list(o["header"]) if o.get("header") else None)
    out += s16(position_value(o.get("x", 0), X_SYMBOLS)) + s16(position_value(o.get("y", 0), Y_SYMBOLS))
    out += mixed_list(o.get("path"))
    out += short_list(o.get("rotation"))
    out += byte_list(o.get("states"))
    out += byte_list(list(o["generator"]) if o.get("generator") else None)
    if inline:
        columns, rows, cells = inline
        out += count(len(cells)) + b"".join(s8(v) for v in cells) + byte_list([columns, rows])
    else:
        out += s8(0) + s8(0)
    out += s8(o.get("mirror", 0)) + s8(1 if o.get("fixed") else 0)
    offset = o.get("offset")
    out += s16(-1 if offset is None else offset)
    return out


def encode_level(level):
    limit = level.get("time_limit")
    drop = level.get("drop")
    pairs = [v for pair in level["pairs"] for v in pair] if level.get("pairs") else None
    body = s8(level["colours"]) + s8(level.get("design_cols", 8)) + s8(level["goal"])
    body += s16(level.get("target", 0)) + s8(level.get("chain_size", 0)) + s8(level.get("chain_count", 0))
    body += s16(-1 if limit is None else limit) + s16(-1 if drop is None else drop)
    body += byte_list(pairs)
    body += byte_list([v for triple in level.get("pieces", []) for v in triple])
    body += byte_list(list(level["extras"]) if level.get("extras") else None)
    objects = level.get("objects", [])
    body += count(len(objects)) + b"".join(encode_object(o) for o in objects)
    return word(len(body)) + body


def encode(shapes, levels):
    shape_bytes = b"".join(encode_shape(s) for s in shapes)
    level_bytes = b"".join(encode_level(lv) for lv in levels)
    return word(4 + len(shape_bytes)) + shape_bytes + level_bytes


# ---------------------------------------------------------------- checking

def item_base(item):
    return ITEM_BASE.get(item, 0)


def piece_colours(item, palette):
    if item == 1:
        return 3
    if item > 1:
        return 1
    return palette


class Ball:
    def __init__(self, x, y, kind, body, cell):
        self.x, self.y, self.kind, self.body, self.cell = x, y, kind, body, cell


def check_shapes(shapes, errors):
    for i, shape in enumerate(shapes):
        name = "shape %d (%s)" % (i, shape.get("name", "?"))
        cells, columns, rows = shape_cells(shape)
        if any(len(r.split()) != columns for r in shape["cells"]):
            errors.append("%s: rows of unequal length" % name)
            continue
        balls = [k for k, v in enumerate(cells) if v != 0]
        for a, b, c in shape.get("links", []):
            if a not in balls or b not in balls or a == b:
                errors.append("%s: link (%s, %s, %s) does not join two balls" % (name, a, b, c))
            if c is not None and c not in balls:
                errors.append("%s: link (%s, %s, %s) names a third cell without a ball" % (name, a, b, c))
        if len(balls) > 1 and not connected(balls, shape.get("links", [])):
            errors.append("%s: its balls are not all joined by links" % name)
    if shapes:
        cells, columns, rows = shape_cells(shapes[0])
        if (columns, rows) != (1, 1) or cells[0] == 0:
            errors.append("shape 0 must be a single ball")


def connected(balls, links):
    reach = {balls[0]}
    changed = True
    while changed:
        changed = False
        for a, b, _ in links:
            if (a in reach) != (b in reach):
                reach |= {a, b}
                changed = True
    return reach >= set(balls)


def orthogonal_links(shape, cells_used, columns):
    pairs = set()
    for a, b, _ in shape.get("links", []):
        ax, ay, bx, by = a % columns, a // columns, b % columns, b // columns
        if abs(ax - bx) + abs(ay - by) == 1:
            pairs.add(frozenset((a, b)))
    return pairs


def object_layout(o, shapes, columns_field, rows_field):
    """(balls as [(col, row, value)], columns, rows, links) of the object's body at its start."""
    shape = shapes[o["header"][0]]
    cells, columns, rows = shape_cells(shape)
    links = shape.get("links", [])
    if o.get("inline"):
        columns, rows, cells = o["inline"]
        links = []
    x, y = o.get("x", 0), o.get("y", 0)
    fx = fy = 0.0
    if isinstance(x, str):
        fx = {"center": columns_field / 2 - columns / 2, "right": columns_field - columns}.get(x, 0)
    else:
        fx = x
    if isinstance(y, str):
        fy = {"middle": rows_field / 2 - rows / 2, "bottom": rows_field - rows}.get(y, 0)
    else:
        fy = y
    mirror = o.get("mirror", 0)
    balls = []
    for k, v in enumerate(cells):
        if v == 0:
            continue
        col, row = k % columns, k // columns
        if mirror in (2, 3):
            col = columns // 2 - col
        if mirror in (1, 3):
            row = rows // 2 - row
        balls.append((fx + col, fy + row, v, k))
    return balls, columns, rows, links


def check_level(index, level, shapes, field, errors):
    name = "level %d (%s)" % (index, level.get("name", "?"))
    cols, rows = field

    def err(text):
        errors.append("%s: %s" % (name, text))

    palette = level["colours"]
    if not 1 <= palette <= 8:
        err("colour count %d is not 1 to 8" % palette)
    if level.get("design_cols", 8) != 8:
        err("design columns must be 8")
    goal = level["goal"]
    if goal not in range(5):
        err("goal type %d is not 0 to 4" % goal)
    limit = level.get("time_limit")
    if limit is not None and limit <= 0:
        err("time limit %d is not positive" % limit)
    if goal == GOAL_TIME and limit is None:
        err("a hold-out goal needs a time limit")
    drop = level.get("drop")
    if drop is not None and drop < 2000:
        err("drop interval %d is below 2000 ms" % drop)
    pairs = level.get("pairs")
    if goal == GOAL_TYPES and not pairs:
        err("a clear-types goal needs four goal pairs")
    if pairs:
        if len(pairs) != 4:
            err("goal pairs must be four")
        for t, n in pairs:
            if not 0 <= t < TYPE_COUNT_LIMIT:
                err("goal pair type %d is not 0 to 13" % t)
            if n < 0:
                err("goal pair count %d is negative" % n)
    pieces = level.get("pieces", [])
    if not pieces:
        err("the piece table is empty")
    seen = set()
    for shape, item, weight in pieces:
        if not 0 <= shape < len(shapes):
            err("piece names shape %d of %d" % (shape, len(shapes)))
            continue
        cells, c, r = shape_cells(shapes[shape])
        balls = sum(1 for v in cells if v)
        if c * r > MAX_PIECE_CELLS or c > MAX_FIELD_COLUMNS:
            err("piece shape %d is larger than 12 cells or 8 columns" % shape)
        if not 1 <= weight <= 127:
            err("piece weight %d is not 1 to 127" % weight)
        if item in (ITEM_BOMB, ITEM_DYNAMITE) and shape != 0:
            err("bombs and dynamite must use shape 0")
        if item == ITEM_BOMB and goal == GOAL_TYPES:
            err("a clear-types level hands out no bombs")
        if item == ITEM_DYNAMITE and goal == GOAL_TYPES:
            err("leave dynamite out of clear-types levels")
        if piece_colours(item, palette) == 1 and balls > 2:
            err("single-colour piece (shape %d, item %d) of %d balls matches itself" % (shape, item, balls))
        if (shape, item) in seen:
            err("piece (%d, %d) is listed twice" % (shape, item))
        seen.add((shape, item))
    extras = level.get("extras")
    if extras:
        shape, n, period = extras
        if not 0 <= shape < len(shapes):
            err("extra balls name shape %d" % shape)
        if period < 1:
            err("extra-ball period %d is not positive" % period)
        if not 1 <= n <= 2:
            err("extra-ball count %d is not 1 or 2" % n)
    check_objects(level, shapes, field, err)


def rotated(points, angle):
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def check_objects(level, shapes, field, err):
    cols, rows = field
    palette = level["colours"]
    balls = []  # Ball records whose type is known at the start
    occupied = {}
    g = -1
    fill_rows = 0
    for k, o in enumerate(level.get("objects", [])):
        what = "object %d" % k
        path, rotation = o.get("path"), o.get("rotation")
        offset = o.get("offset")
        if offset is not None and offset < 0:
            err("%s: time offset %d is negative" % (what, offset))
        if path and (len(path) < 3 or len(path) % 2 == 0 or path[0] < 1):
            err("%s: a path is [period >= 1, x0, y0, ...]" % what)
        if rotation and (len(rotation) < 2 or rotation[0] < 1):
            err("%s: a rotation is [period >= 1, a0, ...]" % what)
        if path and rotation:
            err("%s: a rotation discards the path; use one of them" % what)
        states = o.get("states")
        if states and not (path or rotation) and len(set(states)) > 1:
            err("%s: changing states need the period of a path or rotation" % what)
        fixed = bool(o.get("fixed")) or bool(path) or bool(rotation)
        generator = o.get("generator")
        if generator and generator[0] == 1 and (isinstance(o.get("x"), str) or isinstance(o.get("y"), str)):
            err("%s: a hint takes plain x and y" % what)
        if o.get("header"):
            shape, item, mode = o["header"]
            if not 0 <= shape < len(shapes):
                err("%s: names shape %d" % (what, shape))
                continue
            if o.get("inline"):
                c, r, cells = o["inline"]
                if c * r != len(cells) or c < 1 or r < 1:
                    err("%s: inline size %dx%d does not hold %d cells" % (what, c, r, len(cells)))
                    continue
                if not fixed and sum(1 for v in cells if v) > 1:
                    err("%s: an inline body has no links; make it fixed" % what)
            body, c, r, links = object_layout(o, shapes, cols, rows)
            base = item_base(item)
            if mode < 0:
                err("%s: colour mode %d is negative" % (what, mode))
            kinds = {}
            for x, y, v, cell in body:
                kind = None
                if mode in (0, 1):
                    kind = v - 1 + (base if item != 0 else 0)
                    if not 0 <= kind <= LAST_BALL_TYPE:
                        err("%s: cell %d makes ball type %d, outside 0 to 16" % (what, cell, kind))
                elif base + mode - 1 > LAST_BALL_TYPE:
                    err("%s: colour mode %d makes types past 16" % (what, mode))
                # random colours (mode 2 and up) are not known before the game draws them
                kinds[cell] = kind
            # every cell over the whole motion stays in the field
            poses = [[(x, y) for x, y, _, _ in body]]
            if path:
                keys = path[1:]
                for i in range(0, len(keys) - 1, 2):
                    poses.append([(x + keys[i], y + keys[i + 1]) for x, y, _, _ in body])
            if rotation:
                for step in range(0, 360, 5):
                    poses.append(rotated(poses[0], math.radians(step)))
            eps = 1e-6
            if any(not (-eps <= x <= cols - 1 + eps and -eps <= y <= rows - 1 + eps) for pose in poses for x, y in pose):
                err("%s: its balls leave the field" % what)
            linked = orthogonal_links({"links": links}, None, c)
            self_touching = g == -1
            for x, y, v, cell in body:
                key = (round(x * 2), round(y * 2))
                if key in occupied:
                    err("%s: a ball lies on another object's ball" % what)
                occupied[key] = True
                b = Ball(x, y, kinds[cell], g, cell)
                b.links = {other for pair in linked if cell in pair for other in pair if other != cell}
                b.self_touching = self_touching
                balls.append(b)
            if not fixed:
                g -= 1
        if generator and generator[0] == 0:
            n = generator[1]
            fill_rows = max(fill_rows, n)
            if palette < 2 or n % palette == 0:
                err("%s: fill rows of %d with %d colours put one colour in whole rows" % (what, n, palette))
            if n >= rows - 1:
                err("%s: fill rows of %d leave no room" % (what, n))
            for column in range(cols):
                for j in range(n):
                    x, y = column, rows - 1 - j
                    key = (x * 2, y * 2)
                    if key in occupied:
                        err("%s: a fill-row ball lies on another object's ball" % what)
                    occupied[key] = True
                    kind = ("fill", column * n + j)
                    b = Ball(x, y, kind, g, 0)
                    b.links, b.self_touching = set(), False
                    balls.append(b)
                    g -= 1
        g -= 1
    check_start_matches(balls, palette, err)


def fill_kind(kind, start, palette):
    if isinstance(kind, tuple):
        return (start + kind[1]) % palette
    return kind


def check_start_matches(balls, palette, err):
    """No ball may start with two same-type neighbours (body links, or touching other bodies)."""
    for start in range(max(palette, 1)):
        for b in balls:
            kind = fill_kind(b.kind, start, palette)
            if kind is None:
                continue
            same = 0
            for o in balls:
                if o is b:
                    continue
                if abs(o.x - b.x) + abs(o.y - b.y) != 1 or not (o.x == b.x or o.y == b.y):
                    continue
                if fill_kind(o.kind, start, palette) != kind:
                    continue
                if o.body != b.body or b.self_touching or o.cell in b.links:
                    same += 1
            if same >= 2:
                err("a ball of type %s at (%s, %s) starts with two same-type neighbours and pops at once"
                    % (kind, b.x, b.y))
                return


def read_field():
    columns, rows = 8, 11
    path = os.path.join(ROOT, "res-src", "settings.ini")
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            if line.startswith("gridsize="):
                columns, rows = (int(v) for v in line.split("=", 1)[1].split(","))
    return min(columns, MAX_FIELD_COLUMNS), rows


def check(shapes, levels, field=None):
    field = field or read_field()
    errors = []
    check_shapes(shapes, errors)
    if not levels:
        errors.append("there are no levels")
    for i, level in enumerate(levels):
        check_level(i, level, shapes, field, errors)
    if levels:
        last = levels[-1]
        if last["goal"] not in (0, 4) or last.get("target", 0) not in ENDLESS_TARGETS or last.get("time_limit"):
            errors.append("the last level must be endless: a points goal of 1000 to 9999 balls, no time limit")
    if not errors:
        try:
            data = encode(shapes, levels)
            if len(data) > DATA_LIMIT:
                errors.append("the data is %d bytes, more than 7000" % len(data))
        except LevelError as e:
            errors.append(str(e))
    return errors


def load(source):
    module = runpy.run_path(source)
    return module["SHAPES"], module["LEVELS"]


def main(argv):
    if len(argv) < 2 or argv[1] not in ("build", "check", "verify"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source = argv[2] if len(argv) > 2 else os.path.join(ROOT, "res-src", "levels.py")
    out = argv[3] if len(argv) > 3 else os.path.join(ROOT, "res", "game.dat")
    shapes, levels = load(source)
    errors = check(shapes, levels)
    for e in errors:
        print("levels: " + e, file=sys.stderr)
    if errors:
        return 1
    data = encode(shapes, levels)
    if argv[1] == "build":
        tmp = out + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, out)
        print("levels: wrote %s, %d bytes, %d shapes, %d levels" % (out, len(data), len(shapes), len(levels)))
    elif argv[1] == "verify":
        with open(out, "rb") as f:
            if f.read() != data:
                print("levels: %s is not what the source builds" % out, file=sys.stderr)
                return 1
        print("levels: %s matches its source" % out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
