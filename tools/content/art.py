#!/usr/bin/python3
"""Draws the game's pictures and their map files into res/ (balls, items, effects, buttons, frame,
panel, backgrounds, splashes, logo, hand, key caps, control, skin and the window icon). Fixed seeds: every
run gives the same files."""

import math
import random

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import keycaps
from common import (SS, big, frame_map, hexrgb, mix, save_png, shadow, small, sprite_map,
                    vgradient, write_map)

TITLE_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
CELL = 40
FRAMES = 4  # rotation frames per quarter turn ([blocks] frames)

# Plain ball colours 0..8 and the symbol drawn on each. The colours keep a CIEDE2000 distance of
# at least 10 from each other for normal vision and under protanopia, deuteranopia and tritanopia
# (check.py measures it on the drawn balls); the symbols differ in outline as well, so that the
# balls stay apart by shape too.
PLAIN = [
    ((229, 1, 31), "plus"),
    ((10, 106, 229), "square"),
    ((255, 239, 0), "ring"),
    ((85, 197, 131), "dots"),
    ((198, 149, 255), "hash"),
    ((255, 130, 7), "asterisk"),
    ((107, 235, 255), "flower"),
    ((255, 158, 202), "darts"),
    ((255, 255, 253), "gear"),
]
# Balls light enough that a dark symbol reads better than a white one.
DARK_SYMBOL = {2, 3, 4, 5, 6, 7, 8}
NAVY = (22, 30, 60)
# The colours of the decorations (bubbles, the maker's card), apart from the balls.
DECOR = [(228, 52, 58), (40, 104, 224), (255, 212, 36), (34, 178, 88), (150, 82, 214), (255, 132, 22),
         (72, 202, 246), (242, 92, 172)]
# The rims of the bonus balls with one, two and three stars: gold, silver and rose.
BONUS = [(208, 154, 42), (176, 190, 214), (232, 120, 120)]


# ----------------------------------------------------------------------------------- balls

def sphere(size, colour, gloss=1.0, matte=False, seed=0):
    """A shaded ball of the given diameter (final pixels), drawn supersampled: RGBA array."""
    n = size * SS
    r = n / 2 - SS * 0.8
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float64)
    dx = (xx + 0.5 - n / 2) / r
    dy = (yy + 0.5 - n / 2) / r
    d2 = dx * dx + dy * dy
    inside = d2 <= 1.0
    nz = np.sqrt(np.clip(1.0 - d2, 0, 1))
    light = np.array([-0.45, -0.6, 0.66])
    light /= np.linalg.norm(light)
    diffuse = np.clip(dx * light[0] + dy * light[1] + nz * light[2], 0, 1)
    base = np.array(colour, dtype=np.float64)
    shade = 0.50 + 0.62 * diffuse
    rgb = base[None, None, :] * shade[:, :, None]
    if matte:
        rng = np.random.RandomState(seed)
        grain = rng.normal(0, 9, (n // SS, n // SS))
        grain = np.kron(grain, np.ones((SS, SS)))
        rgb += grain[:, :, None]
    else:
        half = light + np.array([0, 0, 1.0])
        half /= np.linalg.norm(half)
        spec = np.clip(dx * half[0] + dy * half[1] + nz * half[2], 0, 1) ** 28 * gloss
        rgb += 255 * spec[:, :, None] * 0.85
        # a soft bounce light at the lower rim
        rim = np.clip((d2 - 0.72) / 0.28, 0, 1) * np.clip(dy, 0, 1)
        rgb += (np.array([255, 255, 255]) - rgb) * (rim * 0.18)[:, :, None]
    # darker outline ring so that balls read on every backdrop
    edge = np.clip((d2 - 0.86) / 0.14, 0, 1)
    rgb = rgb * (1 - 0.45 * edge[:, :, None])
    rgb = np.clip(rgb, 0, 255)
    alpha = np.where(inside, 255, 0)
    out = np.dstack([rgb, alpha]).astype(np.uint8)
    return small(Image.fromarray(out, "RGBA"))


def rot(points, angle, cx, cy):
    c, s = math.cos(angle), math.sin(angle)
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in points]


def poly(d, points, angle, cx, cy, fill):
    d.polygon(rot(points, angle, cx, cy), fill=fill)


def symbol(d, kind, angle, cx, cy, u, fill, back):
    """Draws a symbol of four-fold symmetry (so a quarter turn is seamless), size unit u. No two
    symbols share an outline: a hole or a size alone does not tell shapes apart."""
    if kind == "plus":
        a, b = 2.2 * u, 7.5 * u
        poly(d, [(-a, -b), (a, -b), (a, -a), (b, -a), (b, a), (a, a), (a, b), (-a, b), (-a, a),
                 (-b, a), (-b, -a), (-a, -a)], angle, cx, cy, fill)
    elif kind == "square":
        a = 5.6 * u
        poly(d, [(-a, -a), (a, -a), (a, a), (-a, a)], angle, cx, cy, fill)
    elif kind == "ring":
        # a ring with four short ticks outside, which show it turning
        for i in range(4):
            poly(d, [(-1.3 * u, -9.2 * u), (1.3 * u, -9.2 * u), (1.3 * u, -6 * u), (-1.3 * u, -6 * u)],
                 angle + i * math.pi / 2, cx, cy, fill)
        d.ellipse([cx - 7.0 * u, cy - 7.0 * u, cx + 7.0 * u, cy + 7.0 * u], fill=fill)
        d.ellipse([cx - 4.0 * u, cy - 4.0 * u, cx + 4.0 * u, cy + 4.0 * u], fill=back)
    elif kind == "dots":
        for i in range(4):
            t = angle + i * math.pi / 2 + math.pi / 4
            x, y = cx + 5.4 * u * math.cos(t), cy + 5.4 * u * math.sin(t)
            d.ellipse([x - 2.8 * u, y - 2.8 * u, x + 2.8 * u, y + 2.8 * u], fill=fill)
    elif kind == "hash":
        a, w, b = 2.8 * u, 1.25 * u, 7.4 * u
        for i in range(4):
            poly(d, [(a - w, -b), (a + w, -b), (a + w, b), (a - w, b)], angle + i * math.pi / 2, cx, cy,
                 fill)
    elif kind == "asterisk":
        pts = []
        for i in range(16):
            t = i * math.pi / 8
            rr = (9.0 * u if i % 4 == 0 else 6.4 * u) if i % 2 == 0 else 2.9 * u
            pts.append((rr * math.cos(t), rr * math.sin(t)))
        poly(d, pts, angle, cx, cy, fill)
    elif kind == "flower":
        for i in range(4):
            t = angle + i * math.pi / 2
            x, y = cx + 4.3 * u * math.cos(t), cy + 4.3 * u * math.sin(t)
            d.ellipse([x - 3.9 * u, y - 3.9 * u, x + 3.9 * u, y + 3.9 * u], fill=fill)
        d.ellipse([cx - 2.0 * u, cy - 2.0 * u, cx + 2.0 * u, cy + 2.0 * u], fill=back)
    elif kind == "darts":
        # four arrow heads pointing outwards
        for i in range(4):
            poly(d, [(0, -9.2 * u), (3.6 * u, -3.4 * u), (0, -4.8 * u), (-3.6 * u, -3.4 * u)],
                 angle + i * math.pi / 2 + math.pi / 4, cx, cy, fill)
    elif kind == "gear":
        for i in range(4):
            t = i * math.pi / 2
            poly(d, [(-2 * u, -8 * u), (2 * u, -8 * u), (2 * u, 0), (-2 * u, 0)], angle + t, cx, cy,
                 fill)
        d.ellipse([cx - 5.6 * u, cy - 5.6 * u, cx + 5.6 * u, cy + 5.6 * u], fill=fill)
        d.ellipse([cx - 2.2 * u, cy - 2.2 * u, cx + 2.2 * u, cy + 2.2 * u], fill=back)


def star_points(cx, cy, outer, inner, turn=-math.pi / 2, count=5):
    pts = []
    for i in range(count * 2):
        rr = outer if i % 2 == 0 else inner
        t = turn + i * math.pi / count
        pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    return pts


def plain_ball(colour, kind, dark, frame):
    ball = sphere(CELL, colour)
    layer, d = big(CELL, CELL)
    angle = frame * (math.pi / 2) / FRAMES
    fill = (30, 34, 58, 215) if dark else (255, 255, 255, 235)
    back = (0, 0, 0, 0)
    c = CELL * SS / 2
    symbol(d, kind, angle, c, c, SS * 1.12, fill, back)
    sym = small(layer)
    sym = shadow(sym, radius=1, offset=(0, 1), alpha=70 if not dark else 0)
    ball.alpha_composite(sym)
    return ball


def rim_marks(d, c, frame, colour, radius=14.6, size=1.7):
    """Four small marks on the rim of a ball, turned with the frame, so that the ball looks as if
    it rolls."""
    for i in range(4):
        t = frame * (math.pi / 2) / FRAMES + i * math.pi / 2 + math.pi / 4
        x, y = c + radius * SS * math.cos(t), c + radius * SS * math.sin(t)
        d.ellipse([x - size * SS, y - size * SS, x + size * SS, y + size * SS], fill=colour)


def bonus_ball(index, frame):
    rim = BONUS[index]
    ball = sphere(CELL, rim, gloss=1.2)
    layer, d = big(CELL, CELL)
    c = CELL * SS / 2
    # a coin face of the rim's colour with upright stars; the marks on the rim turn
    d.ellipse([c - 10.8 * SS, c - 10.8 * SS, c + 10.8 * SS, c + 10.8 * SS],
              fill=mix(rim, (255, 255, 255), 0.55) + (255,))
    d.ellipse([c - 9.6 * SS, c - 9.6 * SS, c + 9.6 * SS, c + 9.6 * SS], fill=mix(rim, (255, 255, 255), 0.2) + (255,))
    rim_marks(d, c, frame, mix(rim, (255, 255, 255), 0.6) + (255,))
    count = index + 1
    if count == 1:
        places = [(0, 0, 8.2)]
    elif count == 2:
        places = [(-4.4, 0, 5.0), (4.4, 0, 5.0)]
    else:
        places = [(0, -3.8, 4.4), (-4.3, 3.2, 4.4), (4.3, 3.2, 4.4)]
    edge = mix(rim, (0, 0, 0), 0.55) + (255,)
    for px, py, size in places:
        x, y = c + px * SS, c + py * SS
        d.polygon(star_points(x, y, (size + 1.1) * SS, (size + 1.1) * 0.42 * SS), fill=edge)
        d.polygon(star_points(x, y, size * SS, size * 0.42 * SS), fill=(255, 255, 255, 255))
    face = shadow(small(layer), radius=1, offset=(0, 1), alpha=90)
    ball.alpha_composite(face)
    return ball


def solid_ball(seed, frame):
    ball = sphere(CELL, (138, 144, 156), matte=True, seed=seed)
    layer, d = big(CELL, CELL)
    c = CELL * SS / 2
    angle = frame * (math.pi / 2) / FRAMES
    # four rivets and a plate: reads as metal/stone, unlike any colour ball; both turn with the frame
    for i in range(4):
        t = angle + math.pi / 4 + i * math.pi / 2
        x, y = c + 10.5 * SS * math.cos(t), c + 10.5 * SS * math.sin(t)
        d.ellipse([x - 2.2 * SS, y - 2.2 * SS, x + 2.2 * SS, y + 2.2 * SS], fill=(214, 218, 226, 255))
        d.ellipse([x - 1.0 * SS, y - 0.6 * SS, x + 1.6 * SS, y + 2.0 * SS], fill=(70, 74, 84, 200))
    a = 6 * SS
    poly(d, [(-a, -a), (a, -a), (a, a), (-a, a)], angle, c, c, (96, 100, 112, 255))
    a -= SS
    poly(d, [(-a, -a), (a, -a), (a, a), (-a, a)], angle, c, c, (168, 172, 184, 255))
    ball.alpha_composite(small(layer))
    return ball


def ghost_ball(frame):
    layer, d = big(CELL, CELL)
    c = CELL * SS / 2
    # a dashed ring whose four dashes turn with the frame
    start = frame * 90 / FRAMES
    for i in range(4):
        d.arc([c - 18 * SS, c - 18 * SS, c + 18 * SS, c + 18 * SS], start + i * 90, start + i * 90 + 60,
              fill=(255, 255, 255, 120), width=2 * SS)
    return small(layer)


def spark(d, cx, cy, size, phase):
    colours = [(255, 250, 210, 255), (255, 214, 80, 255), (255, 150, 40, 255)]
    for i, col in enumerate(colours):
        rr = size * (1.0 - i * 0.3)
        d.polygon(star_points(cx, cy, rr, rr * 0.36, turn=phase, count=4), fill=col)


def bomb_ball(frame):
    ball = sphere(CELL, (58, 62, 84), gloss=1.3)
    layer, d = big(CELL, CELL)
    # fuse cap and fuse
    d.rounded_rectangle([24 * SS, 3 * SS, 32 * SS, 10 * SS], radius=SS, fill=(150, 156, 172, 255))
    d.line([(29 * SS, 5 * SS), (33 * SS, 1.5 * SS), (36 * SS, 3 * SS)], fill=(120, 90, 60, 255),
           width=int(1.6 * SS))
    sizes = [6.5, 4.5, 5.8, 3.8]
    spark(d, 36 * SS, 3.5 * SS, sizes[frame] * SS, frame * 0.4)
    # a red warning band with a white skull-free lightning mark
    d.polygon([(17 * SS, 14 * SS), (23 * SS, 14 * SS), (20 * SS, 20 * SS), (25 * SS, 20 * SS),
               (16 * SS, 31 * SS), (19 * SS, 23 * SS), (14 * SS, 23 * SS)],
              fill=(255, 214, 60, 255))
    ball.alpha_composite(small(layer))
    return ball


def dynamite_ball(frame):
    layer, d = big(CELL, CELL)
    s = SS
    for i, x in enumerate([8, 16, 24]):
        top = 9 if i == 1 else 11
        d.rounded_rectangle([x * s, top * s, (x + 8) * s, 36 * s], radius=2 * s,
                            fill=(206, 44, 40, 255), outline=(120, 20, 24, 255), width=s)
        d.rectangle([(x + 1.5) * s, (top + 1) * s, (x + 3) * s, 35 * s], fill=(244, 110, 96, 255))
    d.rectangle([7 * s, 22 * s, 33 * s, 27 * s], fill=(250, 226, 140, 255), outline=(140, 110, 40, 255),
                width=s)
    d.line([(20 * s, 9 * s), (22 * s, 5 * s), (27 * s, 3 * s)], fill=(90, 70, 50, 255), width=2 * s)
    sizes = [6.0, 4.2, 5.4, 3.6]
    spark(d, 28 * s, 3.5 * s, sizes[frame] * s, frame * 0.5)
    return shadow(small(layer), radius=1, offset=(0, 1), alpha=120)


CLONER_COLOURS = [(228, 52, 58), (255, 212, 36), (34, 178, 88), (40, 104, 224)]
CLONER_BLADE = 64  # degrees of each of the four blades; the rest of each quarter is a gap


def cloner_ball(frame):
    ball = sphere(CELL, (246, 248, 255))
    layer, d = big(CELL, CELL)
    c = CELL * SS / 2
    # four like blades that each run through the four colours: the wheel looks the same after a
    # quarter turn, so frame 0 follows the last frame as one more step of the turn
    r = 12.5 * SS
    steps = 24
    width = CLONER_BLADE / steps
    for blade in range(4):
        for s in range(steps):
            t = s / (steps - 1) * (len(CLONER_COLOURS) - 1)
            i = min(int(t), len(CLONER_COLOURS) - 2)
            start = blade * 90 + frame * 90 / FRAMES + s * width
            # each slice reaches a little into the next, so that no seam shows between them
            d.pieslice([c - r, c - r, c + r, c + r], start, start + width + 0.6,
                       fill=mix(CLONER_COLOURS[i], CLONER_COLOURS[i + 1], t - i) + (255,))
    d.ellipse([c - 6 * SS, c - 6 * SS, c + 6 * SS, c + 6 * SS], fill=(255, 255, 255, 255))
    d.ellipse([c - 3 * SS, c - 3 * SS, c + 3 * SS, c + 3 * SS], fill=(60, 64, 96, 255))
    ball.alpha_composite(small(layer))
    return ball


def ball_sheets():
    records = [(k * CELL, 0, CELL, CELL) for k in range(FRAMES)]
    sprite_map("balls/ball.map", records)
    for t in range(17):
        sheet = Image.new("RGBA", (CELL * FRAMES, CELL), (0, 0, 0, 0))
        for k in range(FRAMES):
            if t < 9:
                colour, kind = PLAIN[t]
                img = plain_ball(colour, kind, t in DARK_SYMBOL, k)
            elif t < 12:
                img = bonus_ball(t - 9, k)
            elif t == 12:
                img = solid_ball(12, k)
            elif t == 13:
                img = ghost_ball(k)
            elif t == 14:
                img = bomb_ball(k)
            elif t == 15:
                img = dynamite_ball(k)
            else:
                img = cloner_ball(k)
            sheet.alpha_composite(img, (k * CELL, 0))
        save_png(sheet, "balls/ball%02d.png" % t)


# ----------------------------------------------------------------------------------- items

PREVIEW_FRAMES = [0, 5, 2, 1, 7, 3, 4, 6]
CELL_COLOURS = [c for c, _ in PLAIN] + [mix(c, (255, 255, 255), 0.2) for c in BONUS] + \
    [(138, 144, 156), (110, 110, 130), (58, 62, 84), (206, 44, 40), (240, 244, 255)]
# The symbol of each type in its preview cell, drawn pixel for pixel on the 7 by 7 inside of the
# cell ('#' ink, '.' the cell's colour; rows of 5 are centred): the same shapes as on the balls.
CELL_SYMBOLS = [
    ["..#..", "..#..", "#####", "..#..", "..#.."],          # plus
    [".....", ".###.", ".###.", ".###.", "....."],          # square
    [".###.", "#...#", "#...#", "#...#", ".###."],          # ring
    ["#...#", ".....", ".....", ".....", "#...#"],          # dots
    [".#.#.", "#####", ".#.#.", "#####", ".#.#."],          # hash
    ["#.#.#", ".###.", "#####", ".###.", "#.#.#"],          # asterisk
    [".#.#.", "##.##", ".....", "##.##", ".#.#."],          # flower
    ["##.##", "#...#", ".....", "#...#", "##.##"],          # darts
    [".###.", "#####", "##.##", "#####", ".###."],          # gear
    [".......", ".......", "...#...", "..###..", "...#...", ".......", "......."],  # one star
    [".......", ".......", ".#...#.", "###.###", ".#...#.", ".......", "......."],  # two stars
    ["...#...", "..###..", "...#...", ".......", ".#...#.", "###.###", ".#...#."],  # three stars
    ["#...#", ".###.", ".#.#.", ".###.", "#...#"],          # solid: rivets and plate
    [],                                                    # unused
    ["...#.", "..#..", ".###.", "..#..", ".#..."],          # bomb: a spark
    [".....", ".....", "#####", ".....", "....."],          # dynamite: the band
    [],                                                    # cloner: drawn in quarters
]
CELL_INK = {2: NAVY, 3: NAVY, 4: NAVY, 5: NAVY, 6: NAVY, 7: NAVY, 8: NAVY, 9: NAVY, 10: NAVY, 11: NAVY,
            12: (70, 74, 84), 14: (255, 214, 60), 15: (250, 226, 140)}


def cell_symbol(cell, t):
    px = cell.load()
    rows = CELL_SYMBOLS[t]
    ink = CELL_INK.get(t, (255, 255, 255)) + (255,)
    top = (9 - len(rows)) // 2
    for y, row in enumerate(rows):
        left = (9 - len(row)) // 2
        for x, ch in enumerate(row):
            if ch == "#":
                px[left + x, top + y] = ink
    if t == 16:
        for (x0, y0), (col, _) in zip([(2, 2), (5, 2), (5, 5), (2, 5)], PLAIN[:4]):
            for y in range(y0, y0 + 2):
                for x in range(x0, x0 + 2):
                    px[x, y] = col + (255,)


def preview_frame_of(t):
    return PREVIEW_FRAMES[t] + 1 if t < 8 else 9 + (t - 8)


def items():
    w = 44 + 17 * 10 + 100 + 8
    sheet = Image.new("RGBA", (w, 44), (0, 0, 0, 0))
    records = [(0, 0, 0, 0)] * 34
    offsets = [(0, 0)] * 34
    # 0: the glow under the falling piece
    n = 44 * SS
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float64)
    d = np.sqrt((xx + 0.5 - n / 2) ** 2 + (yy + 0.5 - n / 2) ** 2) / (n / 2)
    a = np.clip(1 - np.abs(d - 0.86) / 0.16, 0, 1) ** 1.5 * 230 + np.clip(1 - d, 0, 1) ** 2 * 70
    a = np.where(d <= 1, a, 0)
    glow = np.dstack([np.full_like(a, 255), np.full_like(a, 246), np.full_like(a, 190), a])
    sheet.alpha_composite(small(Image.fromarray(glow.astype(np.uint8), "RGBA")), (0, 0))
    records[0] = (0, 0, 44, 44)
    # 1..17: preview cells, 9 by 9 with a dark rim
    for t in range(17):
        f = preview_frame_of(t)
        x = 44 + (f - 1) * 10
        cell = Image.new("RGBA", (9, 9), (0, 0, 0, 0))
        dd = ImageDraw.Draw(cell)
        col = CELL_COLOURS[t]
        dd.rounded_rectangle([0, 0, 8, 8], radius=2, fill=mix(col, (0, 0, 0), 0.45) + (255,))
        dd.rounded_rectangle([1, 1, 7, 7], radius=1, fill=col + (255,))
        cell_symbol(cell, t)
        sheet.alpha_composite(cell, (x, 0))
        records[f] = (x, 0, 9, 9)
    # 33: the progress bar under the score
    x = 44 + 170
    bar = Image.new("RGBA", (100, 4), (0, 0, 0, 0))
    bd = ImageDraw.Draw(bar)
    for i in range(100):
        bd.line([(i, 0), (i, 3)], fill=mix((80, 220, 140), (255, 214, 60), i / 99) + (255,))
    bd.line([(0, 0), (99, 0)], fill=(255, 255, 255, 150))
    sheet.alpha_composite(bar, (x, 0))
    records[33] = (x, 0, 100, 4)
    offsets[33] = SCORE_BAR
    save_png(sheet, "hud/items.png")
    frame_map("hud/items.map", records, offsets)


# ----------------------------------------------------------------------------------- effects

def radial(n):
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float64)
    return np.sqrt((xx + 0.5 - n / 2) ** 2 + (yy + 0.5 - n / 2) ** 2) / (n / 2)


def fireball(size, t, rng):
    """One explosion picture at phase t in 0..1: a hot core that grows into a smoke ring."""
    n = size * SS
    d = radial(n)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float64)
    ang = np.arctan2(yy - n / 2, xx - n / 2)
    wob = 1 + 0.10 * np.sin(ang * 7 + t * 5) + 0.06 * np.sin(ang * 11 - t * 3)
    radius = (0.35 + 0.6 * t) * wob
    core = np.clip(1 - d / radius, 0, 1)
    heat = core ** (0.6 + 1.5 * t)
    c_hot = np.array([255, 252, 220.0])
    c_mid = np.array([255, 170, 40.0])
    c_out = np.array([220, 70, 30.0])
    c_smoke = np.array([120, 110, 120.0])
    col = np.where(heat[..., None] > 0.6, c_hot, np.where(heat[..., None] > 0.3, c_mid, c_out))
    col = col * (1 - t * 0.6) + c_smoke * (t * 0.6) * (1 - heat[..., None])
    alpha = np.clip(core * 3.0, 0, 1) * (1 - max(0, t - 0.55) / 0.45) * 255
    img = np.dstack([col, alpha]).astype(np.uint8)
    return small(Image.fromarray(img, "RGBA"))


def explode():
    rng = np.random.RandomState(7)
    steps = 6
    sheet = Image.new("RGBA", (64 * steps, 64), (0, 0, 0, 0))
    for k in range(steps):
        sheet.alpha_composite(fireball(64, k / (steps - 1) * 0.85, rng), (k * 64, 0))
    records = [(k * 64, 0, 64, 64) for k in range(steps)]
    anim = [(1, [(k, -12, -12)]) for k in range(steps)] + [(1, [])]
    save_png(sheet, "fx/explode.png")
    write_map("fx/explode.map", records, [anim])


def boom():
    size = 48
    count = 8
    sheet = Image.new("RGBA", (size * count, size), (0, 0, 0, 0))
    rng = random.Random(11)
    for k in range(count):
        layer, d = big(size, size)
        c = size * SS / 2
        if k < 4:
            # a sparkle ring that winds up while the ball fades
            r = (10 + k * 1.5) * SS
            for i in range(6):
                t = i * math.pi / 3 + k * 0.35
                x, y = c + r * math.cos(t), c + r * math.sin(t)
                s = (2.0 + (i + k) % 3) * SS
                d.polygon(star_points(x, y, s, s * 0.35, turn=t, count=4), fill=(255, 255, 240, 220))
        else:
            # the burst: a widening ring with flecks
            p = (k - 4) / 3
            r = (12 + p * 10) * SS
            w = int((5 - p * 3.5) * SS)
            a = int(255 * (1 - p * 0.7))
            d.ellipse([c - r, c - r, c + r, c + r], outline=(255, 255, 255, a), width=max(SS, w))
            for i in range(8):
                t = i * math.pi / 4 + rng.uniform(-0.2, 0.2)
                rr = r + (3 + p * 4) * SS
                x, y = c + rr * math.cos(t), c + rr * math.sin(t)
                s = (2.2 - p) * SS
                d.ellipse([x - s, y - s, x + s, y + s], fill=(255, 240, 180, a))
        sheet.alpha_composite(small(layer), (k * size, 0))
    records = [(k * size, 0, size, size) for k in range(count)]
    anim = [(4, [(0, -4, -4)]), (4, [(1, -4, -4)]), (3, [(2, -4, -4)]), (3, [(3, -4, -4)]),
            (2, [(4, -4, -4)]), (1, [(5, -4, -4)]), (1, [(6, -4, -4)]), (2, [(7, -4, -4)]),
            (1, [])]
    save_png(sheet, "fx/boom.png")
    write_map("fx/boom.map", records, [anim])


def particles():
    frames = []
    # 0..3: sparks (8x8), turning
    for k in range(4):
        layer, d = big(8, 8)
        c = 4 * SS
        d.polygon(star_points(c, c, 3.8 * SS, 1.2 * SS, turn=k * math.pi / 8, count=4),
                  fill=(255, 236, 140, 255))
        d.ellipse([c - SS, c - SS, c + SS, c + SS], fill=(255, 255, 255, 255))
        frames.append(small(layer))
    # 4..7: ball debris (10x10), tumbling shards
    for k in range(4):
        layer, d = big(10, 10)
        c = 5 * SS
        pts = [(-4, -2), (3, -4), (4, 3), (-2, 4)]
        d.polygon(rot([(x * SS, y * SS) for x, y in pts], k * math.pi / 4, c, c),
                  fill=(236, 240, 250, 240))
        d.polygon(rot([(x * SS * 0.5, y * SS * 0.5) for x, y in pts], k * math.pi / 4, c - SS, c - SS),
                  fill=(255, 255, 255, 255))
        frames.append(small(layer))
    # 8..11: impact flash (16x16), shrinking
    for k in range(4):
        layer, d = big(16, 16)
        c = 8 * SS
        s = (7.5 - k * 1.6) * SS
        a = 255 - k * 50
        d.polygon(star_points(c, c, s, s * 0.3, turn=0, count=4), fill=(255, 255, 255, a))
        d.ellipse([c - s * 0.35, c - s * 0.35, c + s * 0.35, c + s * 0.35], fill=(255, 246, 200, a))
        frames.append(small(layer))
    sheet = Image.new("RGBA", (8 * 4 + 10 * 4 + 16 * 4, 16), (0, 0, 0, 0))
    records = []
    x = 0
    for img in frames:
        sheet.alpha_composite(img, (x, 0))
        records.append((x, 0, img.width, img.height))
        x += img.width
    def at(k):
        w = records[k][2]
        return (k, 20 - w // 2, 20 - w // 2)
    sparks = [(2, [at(0)]), (2, [at(1)]), (3, [at(2)]), (2, [at(3)])]           # 450 ms
    debris = [(2, [at(4)]), (2, [at(5)]), (3, [at(6)]), (2, [at(7)])]           # 450 ms
    flash = [(1, [at(8)]), (1, [at(9)]), (1, [at(10)]), (1, [at(11)]), (1, [])]
    save_png(sheet, "fx/particles.png")
    write_map("fx/particles.map", records, [sparks, debris, flash])


# ----------------------------------------------------------------------------------- ui

def button_face(w, h, pressed, radius=9, top=(255, 255, 255), bottom=(214, 222, 238)):
    layer, d = big(w, h)
    s = SS
    if pressed:
        top, bottom = mix(bottom, (150, 160, 185), 0.35), mix(top, (200, 208, 226), 0.3)
    d.rounded_rectangle([0, 2 * s if not pressed else s, w * s - 1, h * s - 1], radius=radius * s,
                        fill=(30, 40, 80, 120))
    body_bottom = (h - 2) * s if not pressed else (h - 1) * s
    y0 = 0 if not pressed else s
    d.rounded_rectangle([0, y0, w * s - 1, body_bottom], radius=radius * s, fill=(96, 112, 150, 255))
    inner = [s, y0 + s, w * s - 1 - s, body_bottom - s]
    grad = vgradient(w * s, h * s, top + (255,), bottom + (255,))
    mask = Image.new("L", (w * s, h * s), 0)
    ImageDraw.Draw(mask).rounded_rectangle(inner, radius=(radius - 1) * s, fill=255)
    layer.paste(grad, (0, 0), mask)
    if not pressed:
        gloss = Image.new("RGBA", layer.size, (0, 0, 0, 0))
        ImageDraw.Draw(gloss).rounded_rectangle(
            [3 * s, y0 + 2 * s, w * s - 1 - 3 * s, y0 + 2 * s + (h * s) * 0.22],
            radius=max(1, radius - 4) * s, fill=(255, 255, 255, 150))
        layer.alpha_composite(gloss)
    return small(layer)


def glyph_image(w, h, kind):
    layer, d = big(w, h)
    s = SS
    cx, cy = w * s / 2, h * s / 2
    col = (40, 52, 96, 255)
    if kind == "shift":
        d.polygon([(cx, cy - 8 * s), (cx + 8 * s, cy + 1 * s), (cx + 3.5 * s, cy + 1 * s),
                   (cx + 3.5 * s, cy + 7 * s), (cx - 3.5 * s, cy + 7 * s), (cx - 3.5 * s, cy + 1 * s),
                   (cx - 8 * s, cy + 1 * s)], fill=col)
    elif kind == "delete":
        d.polygon([(cx - 11 * s, cy), (cx - 4 * s, cy - 7 * s), (cx + 10 * s, cy - 7 * s),
                   (cx + 10 * s, cy + 7 * s), (cx - 4 * s, cy + 7 * s)], fill=col)
        for a, b in [((-1, -3.5), (5, 3.5)), ((5, -3.5), (-1, 3.5))]:
            d.line([(cx + a[0] * s, cy + a[1] * s), (cx + b[0] * s, cy + b[1] * s)],
                   fill=(255, 255, 255, 255), width=int(1.8 * s))
    elif kind in ("left", "right"):
        sign = -1 if kind == "left" else 1
        d.polygon([(cx + sign * 6 * s, cy), (cx - sign * 4 * s, cy - 8 * s),
                   (cx - sign * 4 * s, cy + 8 * s)], fill=col)
    return small(layer)


def buttons():
    specs = {
        0: (220, 32, "btn", False), 1: (220, 32, "btn", True),
        2: (96, 28, "btn", False), 3: (96, 28, "btn", True),
        6: (200, 20, "field", False),
        7: (26, 28, "key", False), 8: (26, 28, "key", True),
        9: (40, 28, "key", False), 10: (40, 28, "key", True),
        11: (140, 28, "key", False), 12: (140, 28, "key", True),
        13: (40, 28, "shift", False), 14: (40, 28, "delete", False),
        101: (26, 28, "left", False), 102: (26, 28, "right", False),
    }
    pictures = {}
    for f, (w, h, kind, pressed) in specs.items():
        if kind == "btn":
            pictures[f] = button_face(w, h, pressed, radius=10 if w > 100 else 8)
        elif kind == "key":
            pictures[f] = button_face(w, h, pressed, radius=6)
        elif kind == "field":
            layer, d = big(w, h)
            s = SS
            d.rounded_rectangle([0, 0, w * s - 1, h * s - 1], radius=5 * s, fill=(120, 140, 190, 255))
            d.rounded_rectangle([s, s, w * s - 1 - s, h * s - 1 - s], radius=4 * s,
                                fill=(10, 18, 40, 235))
            pictures[f] = small(layer)
        else:
            pictures[f] = glyph_image(w, h, kind)
    # pack the pictures into rows of a sheet at most 256 wide
    order = sorted(pictures, key=lambda f: (-pictures[f].height, -pictures[f].width))
    placed = {}
    x = y = row_h = 0
    width = 256
    for f in order:
        img = pictures[f]
        if x + img.width > width:
            x, y = 0, y + row_h + 1
            row_h = 0
        placed[f] = (x, y)
        x += img.width + 1
        row_h = max(row_h, img.height)
    sheet = Image.new("RGBA", (width, y + row_h), (0, 0, 0, 0))
    records = [(0, 0, 0, 0)] * 103
    for f, (px, py) in placed.items():
        img = pictures[f]
        sheet.alpha_composite(img, (px, py))
        records[f] = (px, py, img.width, img.height)
    save_png(sheet, "ui/buttons.png")
    frame_map("ui/buttons.map", records)


FRAME_FILL = (0x1C, 0x2A, 0x44)


def frame():
    layer, d = big(32, 32)
    s = SS
    d.rounded_rectangle([0, 0, 32 * s - 1, 32 * s - 1], radius=11 * s, fill=(120, 170, 255, 255))
    d.rounded_rectangle([1.5 * s, 1.5 * s, 32 * s - 1 - 1.5 * s, 32 * s - 1 - 1.5 * s],
                        radius=9.5 * s, fill=(214, 232, 255, 255))
    d.rounded_rectangle([3 * s, 3 * s, 32 * s - 1 - 3 * s, 32 * s - 1 - 3 * s], radius=8 * s,
                        fill=FRAME_FILL + (255,))
    img = small(layer)
    # the centre is left clear: the box background fills it
    px = img.load()
    for y in range(12, 20):
        for x in range(12, 20):
            px[x, y] = (0, 0, 0, 0)
    save_png(img, "ui/frame.png")


# HUD strip geometry (view pixels); settings.ini [indicators] uses the same numbers.
STRIP_Y = 440
SLOTS = {"score": (4, 445, 100, 28), "level": (110, 445, 44, 28), "next": (160, 443, 64, 34),
         "softleft": (232, 445, 40, 30), "softright": (276, 445, 40, 30)}
SCORE_BAR = (4, 474)


def soft_icon(d, kind, box, s):
    x, y, w, h = box
    cx, cy = (x + w / 2) * s, (y + h / 2 - 1) * s
    col = (40, 52, 96, 255)
    if kind == "goal":
        # a flag on a pole
        d.line([(cx - 6 * s, cy - 8 * s), (cx - 6 * s, cy + 8 * s)], fill=col, width=2 * s)
        d.polygon([(cx - 5 * s, cy - 8 * s), (cx + 8 * s, cy - 4.5 * s), (cx - 5 * s, cy - 1 * s)],
                  fill=(228, 52, 58, 255))
    elif kind == "menu":
        for i in (-5, 0, 5):
            d.rounded_rectangle([cx - 7 * s, cy + (i - 1.2) * s, cx + 7 * s, cy + (i + 1.2) * s],
                                radius=s, fill=col)
    elif kind == "back":
        d.polygon([(cx - 8 * s, cy), (cx - 1 * s, cy - 7 * s), (cx - 1 * s, cy - 3 * s),
                   (cx + 8 * s, cy - 3 * s), (cx + 8 * s, cy + 3 * s), (cx - 1 * s, cy + 3 * s),
                   (cx - 1 * s, cy + 7 * s)], fill=col)


def well(d, box, s, fill=(8, 14, 34, 230)):
    x, y, w, h = box
    d.rounded_rectangle([x * s, y * s, (x + w) * s - 1, (y + h) * s - 1], radius=6 * s,
                        fill=(110, 140, 200, 255))
    d.rounded_rectangle([(x + 1) * s, (y + 1) * s, (x + w - 1) * s - 1, (y + h - 1) * s - 1],
                        radius=5 * s, fill=fill)


def soft_button(image, box, kind):
    x, y, w, h = box
    face = button_face(w, h, False, radius=8)
    image.alpha_composite(face, (x, y))
    layer, d = big(320, 480)
    soft_icon(d, kind, box, SS)
    image.alpha_composite(small(layer))


def panel():
    layer, d = big(320, 480)
    s = SS
    d.rectangle([0, STRIP_Y * s, 320 * s, 480 * s], fill=(14, 26, 58, 236))
    d.rectangle([0, STRIP_Y * s, 320 * s, (STRIP_Y + 1) * s], fill=(150, 190, 255, 255))
    d.rectangle([0, (STRIP_Y + 1) * s, 320 * s, (STRIP_Y + 2) * s], fill=(60, 90, 150, 255))
    well(d, (2, 443, 104, 36), s)
    well(d, SLOTS["level"][:2] + (44, 32), s)
    well(d, SLOTS["next"], s, fill=(20, 32, 66, 230))
    # a little star marks the level well
    d.polygon(star_points(116 * s, 451 * s, 4 * s, 1.7 * s), fill=(255, 212, 36, 255))
    image = small(layer)
    soft_button(image, SLOTS["softleft"], "goal")
    soft_button(image, SLOTS["softright"], "menu")
    save_png(image, "ui/panel.png")


def bubbles(image, seed, count, colours, rmin, rmax, alpha):
    rng = random.Random(seed)
    w, h = image.size
    layer, d = big(w, h)
    for _ in range(count):
        r = rng.uniform(rmin, rmax) * SS
        x, y = rng.uniform(0, w) * SS, rng.uniform(0, h) * SS
        col = rng.choice(colours)
        d.ellipse([x - r, y - r, x + r, y + r], fill=col + (alpha,))
        d.ellipse([x - r * 0.55, y - r * 0.7, x - r * 0.05, y - r * 0.3], fill=(255, 255, 255, alpha))
    image.alpha_composite(small(layer).filter(ImageFilter.GaussianBlur(0.6)))


def title_text(text, size, fill, outline, stroke):
    font = ImageFont.truetype(TITLE_FONT, size * SS)
    box = font.getbbox(text, stroke_width=stroke * SS)
    w, h = box[2] - box[0] + 4 * SS, box[3] - box[1] + 4 * SS
    layer = Image.new("RGBA", (w + (SS - w % SS), h + (SS - h % SS)), (0, 0, 0, 0))
    ImageDraw.Draw(layer).text((2 * SS - box[0], 2 * SS - box[1]), text, font=font, fill=fill,
                               stroke_width=stroke * SS, stroke_fill=outline)
    return small(layer)


def bg_menu():
    image = vgradient(320, 480, (120, 200, 255, 255), (70, 120, 220, 255))
    bubbles(image, 3, 26, DECOR, 6, 22, 90)
    # a back key look at the right soft key, for submenus and name entry
    soft_button(image, SLOTS["softright"], "back")
    save_png(image.convert("RGB"), "bg/menu.png")


def lattice(image, colour, step, seed, kind):
    w, h = image.size
    layer, d = big(w, h)
    s = SS
    rng = random.Random(seed)
    if kind == "diamond":
        for k in range(-h // step, (w + h) // step + 1):
            x = k * step
            d.line([(x * s, 0), ((x + h) * s, h * s)], fill=colour, width=s)
            d.line([(x * s, 0), ((x - h) * s, h * s)], fill=colour, width=s)
    elif kind == "dots":
        for yy in range(0, h + step, step):
            for xx in range(0, w + step, step):
                off = step // 2 if (yy // step) % 2 else 0
                r = 2.2 * s
                d.ellipse([(xx + off) * s - r, yy * s - r, (xx + off) * s + r, yy * s + r],
                          fill=colour)
    elif kind == "rays":
        for i in range(7):
            x0 = rng.uniform(-40, 320)
            wdt = rng.uniform(18, 46)
            d.polygon([(x0 * s, 0), ((x0 + wdt) * s, 0), ((x0 + wdt + 90) * s, h * s),
                       ((x0 + 90) * s, h * s)], fill=colour)
    image.alpha_composite(small(layer))


def bg_play():
    looks = [((44, 100, 176), (16, 40, 96), "rays", (160, 210, 255, 24)),
             ((104, 62, 156), (40, 22, 84), "diamond", (230, 200, 255, 28)),
             ((24, 124, 122), (8, 54, 70), "dots", (170, 255, 236, 32))]
    for i, (top, bottom, kind, colour) in enumerate(looks):
        image = vgradient(320, 512, top + (255,), bottom + (255,))
        lattice(image, colour, 32, 20 + i, kind)
        bubbles(image, 40 + i, 10, [(255, 255, 255)], 3, 10, 26)
        # the floor line under the field
        save_png(image.convert("RGB"), "bg/play%d.png" % (i + 1))


def ball_row(image, y, count, x0=None, step=44):
    width = (count - 1) * step + CELL
    x = (image.width - width) // 2 if x0 is None else x0
    for k in range(count):
        colour, kind = PLAIN[k % 8]
        image.alpha_composite(shadow(plain_ball(colour, kind, (k % 8) in DARK_SYMBOL, k % 4),
                                     radius=2, offset=(0, 2), alpha=90), (x + k * step, y))


def logo():
    image = Image.new("RGBA", (240, 96), (0, 0, 0, 0))
    word = title_text("Pellumo", 42, (255, 255, 255, 255), (40, 80, 170, 255), 3)
    word = shadow(word, radius=2, offset=(0, 3), alpha=120)
    image.alpha_composite(word, ((240 - word.width) // 2, 0))
    sub = title_text("DEMO", 15, (255, 212, 36, 255), (110, 60, 10, 255), 2)
    image.alpha_composite(sub, ((240 - sub.width) // 2, 52))
    for k in range(6):
        colour, kind = PLAIN[k]
        b = plain_ball(colour, kind, k in DARK_SYMBOL, 0).resize((18, 18), Image.LANCZOS)
        image.alpha_composite(b, (120 - 3 * 22 + k * 22 + 2, 76))
    save_png(image, "ui/logo01.png")


def splashes():
    # the maker's card: plain deep blue edge, so the splash layout can extend it
    image = Image.new("RGBA", (320, 480), (16, 32, 58, 255))
    layer, d = big(320, 480)
    s = SS
    cx, cy = 160 * s, 210 * s
    for i, col in enumerate(DECOR[:4]):
        t = i * math.pi / 2 + math.pi / 4
        x, y = cx + 24 * s * math.cos(t), cy + 24 * s * math.sin(t)
        d.ellipse([x - 20 * s, y - 20 * s, x + 20 * s, y + 20 * s], fill=col + (235,))
    d.ellipse([cx - 12 * s, cy - 12 * s, cx + 12 * s, cy + 12 * s], fill=(255, 255, 255, 255))
    image.alpha_composite(small(layer))
    name = title_text("Brisveld", 30, (255, 255, 255, 255), (16, 32, 58, 255), 0)
    image.alpha_composite(name, ((320 - name.width) // 2, 280))
    tag = title_text("GAMES", 13, (150, 190, 255, 255), (16, 32, 58, 255), 0)
    image.alpha_composite(tag, ((320 - tag.width) // 2, 322))
    save_png(image.convert("RGB"), "splash/maker.png")
    # the title card
    image = vgradient(320, 480, (120, 200, 255, 255), (60, 100, 210, 255))
    bubbles(image, 5, 18, DECOR, 5, 18, 80)
    word = title_text("Pellumo", 54, (255, 255, 255, 255), (40, 80, 170, 255), 4)
    word = shadow(word, radius=3, offset=(0, 4), alpha=120)
    image.alpha_composite(word, ((320 - word.width) // 2, 130))
    sub = title_text("DEMO", 20, (255, 212, 36, 255), (110, 60, 10, 255), 2)
    image.alpha_composite(sub, ((320 - sub.width) // 2, 214))
    ball_row(image, 290, 6)
    ball_row(image, 334, 5)
    save_png(image.convert("RGB"), "splash/title.png")


def hand():
    frames = []
    for k in range(4):
        layer, d = big(32, 32)
        s = SS
        press = k == 1
        dy = 2 * s if press else 0
        skin = (255, 226, 196, 255)
        line = (70, 50, 40, 255)
        if press:
            d.ellipse([4 * s, 0, 20 * s, 8 * s], outline=(255, 255, 255, 200), width=s)
        # pointing finger and fist
        d.rounded_rectangle([8 * s, 2 * s + dy, 15 * s, 18 * s + dy], radius=3.5 * s, fill=line)
        d.rounded_rectangle([9 * s, 3 * s + dy, 14 * s, 18 * s + dy], radius=2.5 * s, fill=skin)
        d.rounded_rectangle([7 * s, 12 * s + dy, 27 * s, 30 * s + dy], radius=6 * s, fill=line)
        d.rounded_rectangle([8 * s, 13 * s + dy, 26 * s, 29 * s + dy], radius=5 * s, fill=skin)
        for x in (15, 19.5, 24):
            d.line([(x * s, 14 * s + dy), (x * s, 20 * s + dy)], fill=line, width=s)
        img = small(layer)
        if k == 3:
            img.putalpha(img.getchannel("A").point(lambda v: v // 2))
        if k == 2:
            img = img.transpose(Image.FLIP_LEFT_RIGHT)
        frames.append(shadow(img, radius=1, offset=(1, 1), alpha=100))
    sheet = Image.new("RGBA", (32 * 4, 32), (0, 0, 0, 0))
    for k, img in enumerate(frames):
        sheet.alpha_composite(img, (32 * k, 0))
    save_png(sheet, "ui/hand.png")


def control():
    pics = []
    layer, d = big(48, 48)
    s = SS
    d.ellipse([2 * s, 2 * s, 46 * s, 46 * s], outline=(255, 255, 255, 220), width=3 * s)
    d.ellipse([5 * s, 5 * s, 43 * s, 43 * s], outline=(40, 60, 120, 140), width=s)
    pics.append(small(layer))
    layer, d = big(12, 12)
    d.ellipse([0, 0, 12 * s - 1, 12 * s - 1], fill=(40, 60, 120, 255))
    d.ellipse([1.5 * s, 1.5 * s, 10.5 * s, 10.5 * s], fill=(255, 230, 120, 255))
    pics.append(small(layer))
    directions = [(-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (1, -1), (-1, 1), (1, 1)]
    for ux, uy in directions:
        layer, d = big(24, 24)
        angle = math.atan2(uy, ux)
        c = 12 * s
        pts = [(9, 0), (-3, -8), (-3, -3.5), (-9, -3.5), (-9, 3.5), (-3, 3.5), (-3, 8)]
        d.polygon(rot([(x * s, y * s) for x, y in pts], angle, c, c), fill=(40, 60, 120, 255))
        pts2 = [(7, 0), (-2, -6), (-2, -2.2), (-7.5, -2.2), (-7.5, 2.2), (-2, 2.2), (-2, 6)]
        d.polygon(rot([(x * s, y * s) for x, y in pts2], angle, c, c), fill=(255, 230, 120, 255))
        pics.append(small(layer))
    sheet = Image.new("RGBA", (48 + 12 + 24 * 8, 48), (0, 0, 0, 0))
    records, offsets = [], []
    x = 0
    for k, img in enumerate(pics):
        sheet.alpha_composite(img, (x, 0))
        records.append((x, 0, img.width, img.height))
        if k < 2:
            offsets.append((-img.width // 2, -img.height // 2))
        else:
            ux, uy = directions[k - 2]
            offsets.append((ux * 22 - 12, uy * 22 - 12))
        x += img.width
    save_png(sheet, "ui/control.png")
    frame_map("ui/control.map", records, offsets)


def skin():
    """Three 16 by 16 tiles for the optional skin boxes: top and bottom bars and the side edges."""
    image = Image.new("RGBA", (48, 16), (0, 0, 0, 0))
    image.paste(vgradient(16, 16, (40, 70, 140, 255), (20, 36, 80, 255)), (0, 0))
    image.paste(vgradient(16, 16, (150, 190, 255, 255), (110, 150, 230, 255)), (16, 0))
    d = ImageDraw.Draw(image)
    d.rectangle([32, 0, 47, 15], fill=(20, 36, 80, 255))
    d.line([(39, 0), (39, 15)], fill=(110, 150, 230, 255))
    save_png(image, "ui/skin.png")


def icon():
    """The window icon: the game's first ball, 32 by 32."""
    colour, kind = PLAIN[0]
    save_png(plain_ball(colour, kind, False, 0).resize((32, 32), Image.LANCZOS), "pc/icon.png")


def main():
    ball_sheets()
    items()
    explode()
    boom()
    particles()
    buttons()
    frame()
    panel()
    bg_menu()
    bg_play()
    logo()
    splashes()
    hand()
    keycaps.keys()
    control()
    skin()
    icon()


if __name__ == "__main__":
    main()
