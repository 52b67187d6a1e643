#!/usr/bin/python3
"""Builds res/game.dat from the level source res-src/levels.py, after checking every rule the
game and its levels rely on.

  levels.py build [SOURCE] [OUT]     check, then write the data file (default res/game.dat)
  levels.py check [SOURCE]           check only
  levels.py verify [SOURCE] [FILE]   check, and fail unless FILE holds exactly the built bytes

The source is a Python module defining SHAPES and LEVELS (see res-src/levels.py). The rules are
the game's own check of its data; exits 1 with a line for each broken record, naming the source.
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
#
# The rules are checked on the encoded bytes, as the game checks its data when it loads it
# (src/game/level/GameDataCheck.cpp): the same rules in the same order, with the same words. The
# game stops at the first fault; here each record is checked up to its first fault, so that one
# run lists a fault of every broken record.

DESIGN_COLUMNS = 8
MAX_COLOURS = 8
MAX_WEIGHT = 127
GOAL_TYPE_COUNT = 5
MIN_DROP_INTERVAL = 2000
MAX_EXTRA_BALLS = 2
GOAL_PAIR_BYTES = 8
EXTRA_BALL_FIELDS = 3
TYPE_COUNT_LIMIT = 14
X_CENTER, X_RIGHT = 8193, 8194
Y_MIDDLE, Y_BOTTOM = 8196, 8197
MIRROR_ROWS, MIRROR_COLUMNS, MIRROR_BOTH = 1, 2, 3
GENERATOR_FILL_ROWS, GENERATOR_HINT = 0, 1
ITEM_BONUS = 1
GOAL_BALLS, GOAL_POINTS = 0, 4
EDGE_MARGIN = 1e-6


class Fault(Exception):
    pass


def item_base(item):
    return ITEM_BASE.get(item, 0)


class Reader:
    """A cursor over one record's body that refuses to leave it."""

    def __init__(self, data, start, end, name):
        self.data, self.pos, self.end, self.name = data, start, end, name

    def fail(self, what):
        raise Fault("%s: %s" % (self.name, what))

    def require(self, condition, what):
        if not condition:
            self.fail(what)

    def byte(self):
        self.require(self.pos < self.end, "ends early")
        v = self.data[self.pos]
        self.pos += 1
        return v - 256 if v > 127 else v

    def short(self):
        high, low = self.byte() & 0xFF, self.byte() & 0xFF
        v = (high << 8) | low
        return v - 65536 if v > 32767 else v

    def list(self, what, shorts=False, mixed=False):
        count = self.byte()
        self.require(count >= 0, "%s has a negative count" % what)
        return [self.short() if shorts or (mixed and i == 0) else self.byte() for i in range(count)]


def counted(n, noun):
    """The count and the noun, plural but for 1: "1 byte", "2 bytes"."""
    return "%d %s%s" % (n, noun, "" if n == 1 else "s")


def word_at(data, at):
    v = struct.unpack(">I", bytes(data[at:at + 4]))[0]
    return v - (1 << 32) if v >= 1 << 31 else v


class Shape:
    def __init__(self, columns, rows, cells, links):
        self.columns, self.rows, self.cells, self.links = columns, rows, cells, links

    def balls(self):
        return sum(1 for v in self.cells if v != 0)


def joined(shape):
    balls = [i for i, v in enumerate(shape.cells) if v != 0]
    if len(balls) < 2:
        return True
    reach = {balls[0]}
    changed = True
    while changed:
        changed = False
        for a, b, _ in shape.links:
            if (a in reach) != (b in reach):
                reach |= {a, b}
                changed = True
    return all(b in reach for b in balls)


def check_shape(data, start, length, index):
    r = Reader(data, start, start + length, "shape record %d" % index)
    columns, rows = r.byte(), r.byte()
    r.byte()
    r.require(columns >= 1 and rows >= 1, "size %dx%d is not at least 1x1" % (columns, rows))
    n = columns * rows
    r.require(r.pos + n < r.end, "cells run past the record")
    cells = [r.byte() for _ in range(n)]
    link_bytes = r.byte()
    r.require(link_bytes >= 0 and link_bytes % 3 == 0, "link byte count %d is not a multiple of 3" % link_bytes)
    r.require(r.pos + link_bytes == r.end, "length %d does not match its %s and %s"
              % (length, counted(n, "cell"), counted(link_bytes, "link byte")))

    def occupied(cell):
        return 0 <= cell < n and cells[cell] != 0

    links = []
    for k in range(link_bytes // 3):
        a, b, c = r.byte(), r.byte(), r.byte()
        link = "link %d (%d, %d, %d)" % (k, a, b, c)
        r.require(occupied(a) and occupied(b) and a != b, link + " does not join two balls")
        r.require(c == -1 or occupied(c), link + " names a third cell without a ball")
        links.append((a, b, c))
    shape = Shape(columns, rows, cells, links)
    r.require(joined(shape), "its balls are not all joined by links")
    if index == 0:
        r.require(columns == 1 and rows == 1 and cells[0] != 0, "shape 0 must be a single ball")
    return shape


def check_type(r, kind, where):
    r.require(0 <= kind <= LAST_BALL_TYPE, "%s makes ball type %d, outside 0 to 16" % (where, kind))


class LevelObjects:
    def __init__(self):
        self.group = -1
        self.occupied = set()
        self.balls = []


class StartBall:
    def __init__(self, x, y, known, fill, kind, body, cell, self_touching, links):
        self.x, self.y, self.known, self.fill, self.kind = x, y, known, fill, kind
        self.body, self.cell, self.self_touching, self.links = body, cell, self_touching, links


def place_key(x, y):
    # round() rounds halves to even, as the game's nearbyint does
    return (round(x * 2), round(y * 2))


class ObjectRecord:
    pass


def read_object(r, what):
    o = ObjectRecord()
    o.header = r.list("object header")
    o.x, o.y = r.short(), r.short()
    o.path = r.list("path", mixed=True)
    o.rotation = r.list("rotation", shorts=True)
    o.states = r.list("states")
    o.generator = r.list("generator")
    inline_count = r.byte()
    r.require(inline_count >= 0, "%s has a negative inline cell count" % what)
    o.inline_cells = [r.byte() for _ in range(inline_count)]
    o.inline_size = r.list("inline size")
    o.mirror = r.byte()
    o.fixed = r.byte() == 1 or bool(o.path) or bool(o.rotation)
    o.offset = r.short()
    return o


def body_layout(o, cells, columns, rows, field):
    """The body's balls at the start as (column, row, cell value, cell index), aligned and mirrored
    as the level loader places them."""
    fx, fy = float(o.x), float(o.y)
    if o.x >= SYMBOL_BASE:
        fx = field[0] / 2.0 - columns / 2.0 if o.x == X_CENTER else (field[0] - columns if o.x == X_RIGHT else 0)
    if o.y >= SYMBOL_BASE:
        fy = field[1] / 2.0 - rows / 2.0 if o.y == Y_MIDDLE else (field[1] - rows if o.y == Y_BOTTOM else 0)
    balls = []
    for k, v in enumerate(cells):
        if v == 0:
            continue
        column, row = k % columns, k // columns
        if o.mirror in (MIRROR_COLUMNS, MIRROR_BOTH):
            column = columns // 2 - column
        if o.mirror in (MIRROR_ROWS, MIRROR_BOTH):
            row = rows // 2 - row
        balls.append((fx + column, fy + row, v, k))
    return balls


def stays_in_field(o, body, field):
    """Whether every ball stays in the field over the whole path or turn."""
    poses = [[(x, y) for x, y, _, _ in body]]
    for i in range(1, len(o.path) - 1, 2):
        poses.append([(x + o.path[i], y + o.path[i + 1]) for x, y, _, _ in body])
    if o.rotation and body:
        cx = cy = 0.0
        for x, y in poses[0]:
            cx += x
            cy += y
        cx /= len(poses[0])
        cy /= len(poses[0])
        for step in range(0, 360, 5):
            angle = step * (math.pi / 180.0)
            c, s = math.cos(angle), math.sin(angle)
            poses.append([(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
                          for x, y in poses[0]])
    return all(-EDGE_MARGIN <= x <= field[0] - 1 + EDGE_MARGIN and -EDGE_MARGIN <= y <= field[1] - 1 + EDGE_MARGIN
               for pose in poses for x, y in pose)


def straight_links(links, columns):
    """The cells each cell is joined to by a link of one cell's length along a row or a column."""
    joined_to = {}
    for a, b, _ in links:
        if abs(a % columns - b % columns) + abs(a // columns - b // columns) == 1:
            joined_to.setdefault(a, set()).add(b)
            joined_to.setdefault(b, set()).add(a)
    return joined_to


def check_body(r, o, what, shapes, field, level):
    r.require(len(o.header) >= 3, what + " header needs a shape, an item and a colour mode")
    index = o.header[0]
    r.require(0 <= index < len(shapes), "%s names shape %d of %d" % (what, index, len(shapes)))
    shape = shapes[index]
    item, mode = o.header[1], o.header[2]
    base = item_base(item)
    r.require(mode >= 0, "%s colour mode %d is negative" % (what, mode))
    cells, links, columns, rows = shape.cells, shape.links, shape.columns, shape.rows
    if o.inline_cells:
        cells, links = o.inline_cells, []
        columns, rows = o.inline_size[0], o.inline_size[1]
        r.require(o.fixed or sum(1 for v in cells if v != 0) <= 1,
                  what + " inline body has no links; make it fixed")
    body = body_layout(o, cells, columns, rows, field)
    if mode >= 2:
        check_type(r, base + mode - 1, what)
    for _, _, v, cell in body:
        if mode < 2:
            check_type(r, v - 1 + (base if item != 0 else 0), "%s cell %d" % (what, cell))
    r.require(stays_in_field(o, body, field),
              "%s lets its balls leave the field of %dx%d cells" % (what, field[0], field[1]))
    joined_to = straight_links(links, columns)
    self_touching = level.group == -1
    for x, y, v, cell in body:
        key = place_key(x, y)
        r.require(key not in level.occupied, what + " has a ball that lies on another object's ball")
        level.occupied.add(key)
        level.balls.append(StartBall(x, y, mode < 2, False, v - 1 + (base if item != 0 else 0), level.group,
                                     cell, self_touching, joined_to.get(cell, set())))
    if not o.fixed:
        level.group -= 1


def check_fill_rows(r, n, colours, what, field, level):
    r.require(n >= 1, "%s fill rows of %d are not positive" % (what, n))
    r.require(colours >= 2 and n % colours != 0,
              "%s fill rows of %d with %d colours put one colour in whole rows" % (what, n, colours))
    r.require(n < field[1] - 1, "%s fill rows of %d leave no room in %d rows" % (what, n, field[1]))
    for column in range(field[0]):
        for j in range(n):
            x, y = float(column), float(field[1] - 1 - j)
            key = place_key(x, y)
            r.require(key not in level.occupied, what + " has a fill-row ball that lies on another object's ball")
            level.occupied.add(key)
            level.balls.append(StartBall(x, y, True, True, column * n + j, level.group, 0, False, set()))
            level.group -= 1


def check_object(r, colours, shapes, field, index, level):
    what = "object %d" % index
    o = read_object(r, what)
    if o.path:
        r.require(len(o.path) >= 3 and len(o.path) % 2 == 1, what + " path needs a period and whole (x, y) keys")
        r.require(o.path[0] >= 1, "%s path period %d is not positive" % (what, o.path[0]))
    if o.rotation:
        r.require(len(o.rotation) >= 2, what + " rotation needs a period and an angle")
        r.require(o.rotation[0] >= 1, "%s rotation period %d is not positive" % (what, o.rotation[0]))
    r.require(not o.generator or len(o.generator) >= 2, what + " generator needs a kind and a value")
    r.require(o.offset >= -1, "%s time offset %d is negative" % (what, o.offset))
    if o.inline_cells:
        count = len(o.inline_cells)
        size = o.inline_size
        r.require(len(size) >= 2 and size[0] >= 1 and size[1] >= 1 and size[0] * size[1] == count,
                  "%s inline size does not match its %s" % (what, counted(count, "cell")))
    r.require(not o.path or not o.rotation, what + " rotation discards its path; use one of them")
    changing = any(v != o.states[0] for v in o.states)
    r.require(not changing or bool(o.path) or bool(o.rotation),
              what + " states change without the period of a path or a rotation")
    hint = bool(o.generator) and o.generator[0] == GENERATOR_HINT
    r.require(not hint or (o.x < SYMBOL_BASE and o.y < SYMBOL_BASE), what + " is a hint and takes plain x and y")
    if o.header:
        check_body(r, o, what, shapes, field, level)
    if o.generator and o.generator[0] == GENERATOR_FILL_ROWS:
        check_fill_rows(r, o.generator[1], colours, what, field, level)
    level.group -= 1


def check_start_matches(r, balls, colours):
    """No ball may start with two neighbours of its type that it matches with: along its body's
    straight links, or touching another body (or its own when it is the first object's)."""
    for start in range(colours if colours > 1 else 1):
        def kind_of(b):
            return (start + b.kind) % colours if b.fill else b.kind
        for b in balls:
            if not b.known:
                continue
            kind = kind_of(b)
            same = 0
            for o in balls:
                if o is b or not o.known:
                    continue
                if abs(o.x - b.x) + abs(o.y - b.y) != 1 or not (o.x == b.x or o.y == b.y):
                    continue
                if kind_of(o) != kind:
                    continue
                if o.body != b.body or b.self_touching or o.cell in b.links:
                    same += 1
            r.require(same < 2, "a ball of type %d at (%g, %g) starts with two same-type neighbours and pops at once"
                      % (kind, b.x, b.y))


def check_pieces(r, pieces, colours, goal, shapes, field):
    r.require(len(pieces) % 3 == 0, "piece table holds %s, not whole triples" % counted(len(pieces), "byte"))
    r.require(bool(pieces), "the piece table is empty")
    seen = set()
    for i in range(0, len(pieces), 3):
        s, item, weight = pieces[i:i + 3]
        r.require(0 <= s < len(shapes), "piece table names shape %d of %d" % (s, len(shapes)))
        shape = shapes[s]
        r.require(shape.columns * shape.rows <= MAX_PIECE_CELLS, "piece shape %d has more than 12 cells" % s)
        r.require(shape.columns <= field[0], "piece shape %d is wider than the field's %d columns" % (s, field[0]))
        r.require(weight >= 0, "piece weight %d is negative" % weight)
        r.require(1 <= weight <= MAX_WEIGHT, "piece weight %d is not 1 to 127" % weight)
        bomb, dynamite = item == ITEM_BOMB, item == ITEM_DYNAMITE
        r.require(not (bomb or dynamite) or s == 0, "bombs and dynamite must use shape 0")
        r.require(not bomb or goal != GOAL_TYPES, "a clear-types level hands out no bombs")
        r.require(not dynamite or goal != GOAL_TYPES, "leave dynamite out of clear-types levels")
        piece_colours = 3 if item == ITEM_BONUS else (1 if item > 1 else colours)
        r.require(piece_colours != 1 or shape.balls() <= 2,
                  "single-colour piece (shape %d, item %d) of %d balls matches itself" % (s, item, shape.balls()))
        r.require((s, item) not in seen, "piece (%d, %d) is listed twice" % (s, item))
        seen.add((s, item))


def check_level(data, start, length, index, shapes, field):
    r = Reader(data, start, start + length, "level record %d" % index)
    colours, design_columns, goal = r.byte(), r.byte(), r.byte()
    target, chain_size, chain_count = r.short(), r.byte(), r.byte()
    limit, drop = r.short(), r.short()
    r.require(1 <= colours <= MAX_COLOURS, "colour count %d is not 1 to 8" % colours)
    r.require(design_columns == DESIGN_COLUMNS, "design columns %d are not 8" % design_columns)
    r.require(0 <= goal < GOAL_TYPE_COUNT, "goal type %d is not 0 to 4" % goal)
    r.require(target >= 0, "target %d is negative" % target)
    r.require(chain_size >= 0, "chain size %d is negative" % chain_size)
    r.require(chain_count >= 0, "chain count %d is negative" % chain_count)
    r.require(limit == -1 or limit > 0, "time limit %d is not positive" % limit)
    r.require(goal != GOAL_TIME or limit != -1, "a hold-out goal needs a time limit")
    r.require(drop == -1 or drop >= MIN_DROP_INTERVAL, "drop interval %d is below 2000 ms" % drop)
    pairs = r.list("goal pairs")
    r.require(not pairs or len(pairs) == GOAL_PAIR_BYTES,
              "goal pairs hold %s, not 8" % counted(len(pairs), "byte"))
    r.require(goal != GOAL_TYPES or bool(pairs), "a clear-types goal needs four goal pairs")
    for i in range(0, len(pairs), 2):
        r.require(0 <= pairs[i] < TYPE_COUNT_LIMIT, "goal pair type %d is not 0 to 13" % pairs[i])
        r.require(pairs[i + 1] >= 0, "goal pair count %d is negative" % pairs[i + 1])
    check_pieces(r, r.list("piece table"), colours, goal, shapes, field)
    extras = r.list("extra balls")
    if extras:
        r.require(len(extras) == EXTRA_BALL_FIELDS, "extra balls need a shape, a count and a period")
        r.require(0 <= extras[0] < len(shapes), "extra balls name shape %d of %d" % (extras[0], len(shapes)))
        r.require(extras[2] >= 1, "extra-ball period %d is not positive" % extras[2])
        r.require(1 <= extras[1] <= MAX_EXTRA_BALLS, "extra-ball count %d is not 1 or 2" % extras[1])
    objects = r.byte()
    r.require(objects >= 0, "object count %d is negative" % objects)
    placed = LevelObjects()
    for i in range(objects):
        check_object(r, colours, shapes, field, i, placed)
    r.require(r.pos == r.end, "length %d does not match its fields" % length)
    check_start_matches(r, placed.balls, colours)
    return goal, target, limit


def first_cut_record(data, length):
    """The end and the name of the first record of the level table that a file of length bytes
    (data padded to the limit) does not hold; None when it holds all it needs or the table's
    words are beyond any file (the check then names them)."""
    if length < 4:
        return 4, "the offset of the level table"
    table = word_at(data, 0)
    if table < 8 or table > len(data) - 4:
        return None
    at, level = table, 0
    while level == 0 or at < length:
        name = "level record %d" % level
        if at + 4 > length:
            return at + 4, name
        record_length = word_at(data, at)
        if record_length <= 0 or record_length > len(data) - at - 4:
            return None
        if at + 4 + record_length > length:
            return at + 4 + record_length, name
        at += 4 + record_length
        level += 1
    return None


def check_data(data, field):
    """The faults of a game data file in a field of (columns, rows) cells, as the game reads it:
    the first 7000 bytes, and zeros after the end of a shorter file."""
    errors = []
    if len(data) > DATA_LIMIT:
        errors.append("the data is %d bytes, more than 7000" % len(data))
    length = len(data)
    data = bytes(data[:DATA_LIMIT]).ljust(DATA_LIMIT, b"\0")
    cut = first_cut_record(data, length) if length < DATA_LIMIT else None
    if cut is not None:
        return errors + ["the file is cut short: it holds %s, and %s needs %d"
                         % (counted(length, "byte"), cut[1], cut[0])]
    size = len(data)
    if len(data) < 8:
        return errors + ["the file is too short"]
    table = word_at(data, 0)
    if table < 8 or table > size - 4:
        return errors + ["level table offset %d lies outside the data" % table]
    shapes = []
    broken = False
    at = 4
    while at < table:
        name = "shape record %d" % len(shapes)
        if at + 4 > table:
            return errors + [name + ": length word runs into the level table"]
        length = word_at(data, at)
        if length < 4 or length > table - at - 4:
            return errors + ["%s: length %d runs past the shape records" % (name, length)]
        try:
            shapes.append(check_shape(data, at + 4, length, len(shapes)))
        except Fault as fault:
            errors.append(str(fault))
            shapes.append(None)
            broken = True
        at += 4 + length
    if not shapes:
        return errors + ["there are no shape records"]
    if broken:
        return errors
    at = table
    levels = 0
    last = None
    while at + 4 <= size:
        length = word_at(data, at)
        if length == 0:
            break
        if length < 0 or length > size - at - 4:
            return errors + ["level record %d: length %d runs past the data" % (levels, length)]
        try:
            last = check_level(data, at + 4, length, levels, shapes, field)
        except Fault as fault:
            errors.append(str(fault))
            last = None
        at += 4 + length
        levels += 1
    if levels == 0:
        return errors + ["there are no level records"]
    if last is not None:
        goal, target, limit = last
        if goal not in (GOAL_BALLS, GOAL_POINTS) or target not in ENDLESS_TARGETS or limit != -1:
            errors.append("level record %d: the last level must be endless: a points goal of 1000 to 9999 "
                          "balls, no time limit" % (levels - 1))
    return errors


def read_field():
    columns, rows = 8, 11
    path = os.path.join(ROOT, "res-src", "settings.ini")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("gridsize="):
                    columns, rows = (int(v) for v in line.split("=", 1)[1].split(","))
    return min(columns, MAX_FIELD_COLUMNS), rows


def named(error, shapes, levels):
    """The error with the source's name of the record it is about."""
    for kind, records in (("shape", shapes), ("level", levels)):
        prefix = kind + " record "
        if error.startswith(prefix):
            number = error[len(prefix):].split(":", 1)[0]
            if number.isdigit() and int(number) < len(records):
                name = records[int(number)].get("name", "?")
                return "%s%s (%s)%s" % (prefix, number, name, error[len(prefix) + len(number):])
    return error


def check(shapes, levels, field=None):
    field = field or read_field()
    errors = []
    for i, shape in enumerate(shapes):
        if any(len(r.split()) != len(shape["cells"][0].split()) for r in shape["cells"]):
            errors.append("shape record %d (%s): rows of unequal length" % (i, shape.get("name", "?")))
    if errors:
        return errors
    try:
        data = encode(shapes, levels)
    except LevelError as e:
        return [str(e)]
    return [named(e, shapes, levels) for e in check_data(data, field)]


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
    shown = source if len(argv) > 2 else os.path.relpath(source, ROOT)
    for e in errors:
        print("levels: %s: %s" % (shown, e), file=sys.stderr)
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
