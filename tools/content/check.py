#!/usr/bin/python3
"""Checks the shipped content of res/ against what the game needs of it: settings keys, the
registry order and families, map files, animations that end, font coverage of both language packs,
label widths, text templates and the sounds. Exits 1 on any error.

    tools/content/check.py [res folder]
"""

import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from importlib.machinery import SourceFileLoader

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from colours import VIEWS, distances  # noqa: E402
from fonts import LICENCES, NAME_COPYRIGHT, font_name  # noqa: E402
from common import ROOT  # noqa: E402
from render import Content, read_animations, read_map  # noqa: E402
from sounds import BARS as MUSIC_BARS  # noqa: E402

TEXT_COUNT = 116
TEMPLATES = {51: 1, 69: 1, 71: 2, 72: 1}
MENU_LABELS = [2, 3, 4, 5, 6, 7, 12, 16, 17, 24, 30, 114, 115]
TOGGLE_LABELS = [48]
SLIDER_LABELS = [9, 14]
CAPTIONS = [1, 3, 4, 5, 6, 7, 23, 30, 58, 61, 64, 78, 100, 103, 114]
KEY_ROWS = ["QWERTYUIOPASDFGHJKL^ZXCVBNM< >", "qwertyuiopasdfghjkl^zxcvbnm< >",
            "1234567890-/:;()$&@^#+=.,?!< >"]
NAME_CHARS = " <1234567890-/:;()$&@#+=.,?!QWERTYUIOPASDFGHJKLZXCVBNM>qwertyuiopasdfghjklzxcvbnm"
MAP_NAMES = ["b%d" % i for i in range(1, 18)] + ["items", "control", "boom", "anim_p"]
LOOKED_UP = ["bg0", "bg1", "b1", "items", "bomb", "dyn", "cloner", "boom", "anim_p", "blocks",
             "buttons", "frame", "font", "font2", "font3", "font4", "panel", "hand", "control"]
TEXT_LISTS = ["preload", "postload", "splashes", "sfx", "indicators", "setLanguage"]
RES_KEYS = ["image", "imagemap", "map", "background", "layout", "caption", "anim", "ttl",
            "resource", "offset", "charset", "fontwidth", "fontheight", "baseline", "casetable",
            "convtable", "metrics", "frames"]


class Report:
    def __init__(self):
        self.errors = []
        self.warnings = []

    def error(self, text):
        self.errors.append(text)

    def warn(self, text):
        self.warnings.append(text)

    def need(self, ok, text):
        if not ok:
            self.error(text)
        return ok


def ints(value):
    return [int(v.strip(), 0) for v in value.split(",")]


def check_settings(c, r, res):
    ini = c.ini
    top = ini[""]
    path = os.path.join(res, "settings.ini")
    with open(path, encoding="utf-8") as f:
        raw = f.read()
    r.need("\r" not in raw, "settings.ini: use LF line ends")
    r.need("0X" not in raw, "settings.ini: write hex as lower-case 0x")
    for line in raw.split("\n"):
        if line and line[0] not in ";[" and "=" in line and ";" in line.split("=", 1)[1] \
                and not line.startswith("charset"):
            r.error("settings.ini: remark after a value: %s" % line)
    for name, want in [("canvasWidth", 320), ("canvasHeight", 480), ("psize", 40), ("fx", 300)]:
        r.need(top.get(name) == str(want), "settings.ini: %s must be %d" % (name, want))
    for key in ["btncolor", "basesize", "iframe", "fieldpos", "popup", "menu", "textmargin",
                "gridsize", "hasSound", "showFPS", "swapSoftkeys", "starsInGame", "specialFX"]:
        r.need(key in top, "settings.ini: top-level key %s missing" % key)
    for key in RES_KEYS:
        r.need(key not in top, "settings.ini: top-level key %s shadows a resource key" % key)
    for key in TEXT_LISTS:
        value = top.get(key, "")
        r.need(", " not in value and not value.endswith(","),
               "settings.ini: %s has blanks after commas or a trailing comma" % key)
    r.need("null" not in ini and ":" not in "".join(ini.keys()), "settings.ini: bad section name")
    indicators = top.get("indicators", "").split(",")
    r.need(len(indicators) >= 10, "settings.ini: fewer than 10 indicators")
    for name in indicators:
        r.need(name not in top, "settings.ini: top-level key named like indicator %s" % name)
    for slot in (0, 1, 4, 8, 9):
        if slot < len(indicators):
            value = ini.get("indicators", {}).get(indicators[slot])
            r.need(value is not None and len(ints(value)) == 4,
                   "settings.ini: indicator %s needs x,y,w,h" % indicators[slot])
    scores = ints(top.get("def_scores", ""))
    r.need(len(scores) == 15, "settings.ini: def_scores must hold exactly 15 values")
    for i in range(3):
        part = scores[5 * i:5 * i + 5]
        r.need(part == sorted(part, reverse=True), "settings.ini: def_scores list %d not best first" % i)
    blocks = ini.get("blocks", {})
    r.need(int(blocks.get("ttl", "-1")) > 0, "settings.ini: [blocks] ttl must be > 0")
    r.need(int(blocks.get("frames", "-1")) >= 4, "settings.ini: [blocks] frames must be >= 4")
    sfx = top.get("sfx", "").split(",")
    r.need(len(sfx) == 18, "settings.ini: sfx should list exactly 18 effects")
    codes = top.get("setLanguage", "en").split(",")
    r.need(codes[0] == "en" or "en" in codes, "settings.ini: setLanguage must include en")
    for code in codes:
        r.need(code in top, "settings.ini: no display name for language %s" % code)
        r.need(os.path.exists(os.path.join(res, code + ".lng")), "res: %s.lng missing" % code)
    return codes


def check_registry(c, r, res):
    top = c.ini[""]
    preload = top.get("preload", "").split(",")
    postload = top.get("postload", "").split(",") if top.get("postload") else []
    names = preload + postload
    r.need(len(names) == len(set(names)), "settings.ini: a name is listed twice in preload/postload")
    slots = {n: i for i, n in enumerate(names)}
    extra = ["keys"] + [n for n in ("topbg", "bottombg", "top", "bottom", "left", "right")
                        if n in c.ini]
    r.need(len(names) + len(extra) <= 64, "registry: more than 64 slots used")
    for n in names:
        r.need(n in c.ini, "settings.ini: preload/postload name %s has no section" % n)
    r.need(preload[0] == "explode", "registry: slot 0 must be the explosion")
    for n in LOOKED_UP:
        r.need(n in slots, "registry: %s is not registered before play" % n)
    splashes = top.get("splashes", "").split(",")
    r.need(len(splashes) >= 1 and splashes[0], "settings.ini: no splash")
    for n in splashes:
        r.need(n in slots, "registry: splash %s not preloaded" % n)
        r.need(int(c.key(n, "ttl") or "-1") > 0, "settings.ini: splash %s needs ttl > 0" % n)
    if "bg1" in slots:
        r.need([names[slots["bg1"] + k] for k in range(3)] == ["bg1", "bg2", "bg3"],
               "registry: bg1..bg3 not consecutive")
    if "b1" in slots:
        fam = names[slots["b1"]:slots["b1"] + 17]
        r.need(fam == ["b%d" % i for i in range(1, 18)], "registry: b1..b17 not consecutive")
    for alias in [n for n in c.ini if n and c.key(n, "resource")]:
        target = c.ini[alias].get("resource")
        r.need("offset" in c.ini[alias], "settings.ini: alias %s has no offset" % alias)
        if alias in slots:
            r.need(target in slots and slots[target] < slots[alias],
                   "registry: alias %s loads before its target %s" % (alias, target))
    for n in ("b1", "items", "control", "font", "font3", "font4"):
        r.need(not c.ini.get(n, {}).get("resource"), "settings.ini: %s must not be an alias" % n)
    # files of every section
    for name, sec in c.ini.items():
        if not name:
            continue
        if "image" in sec:
            item = sec["image"].split(",")[0]
            files = [item.replace("**", "01").replace("*", "1")]
            for f in files:
                r.need(os.path.exists(os.path.join(res, f)), "res: %s of [%s] missing" % (f, name))
        if "map" in sec:
            p = os.path.join(res, sec["map"])
            if r.need(os.path.exists(p), "res: map %s of [%s] missing" % (sec["map"], name)):
                r.need(os.path.getsize(p) == 4096, "res: map %s is not 4096 bytes" % sec["map"])
    for n in MAP_NAMES + ["explode", "buttons"]:
        r.need(c.key(n, "map") is not None, "settings.ini: [%s] must be a map resource" % n)
    r.need("imagemap" not in c.ini.get("panel", {}) and "background" not in c.ini.get("panel", {}),
           "settings.ini: panel must have no background")
    frame_layout = (c.key("frame", "layout") or "").split(",")
    r.need(len(frame_layout) >= 10 and frame_layout[0] == "frame", "settings.ini: frame layout")
    return slots


def records_inside(r, name, image, records):
    for k, (x, y, w, h) in enumerate(records):
        if w or h:
            r.need(x >= 0 and y >= 0 and x + w <= image.width and y + h <= image.height,
                   "%s: frame %d lies outside its image" % (name, k))


def check_pictures(c, r):
    frames = int(c.ini["blocks"]["frames"])
    for i in range(1, 18):
        name = "b%d" % i
        image, records = c.frames(name)
        v, _ = c.map_of(name)
        r.need(len(records) == frames, "%s: %d frames, [blocks] says %d" % (name, len(records), frames))
        r.need(all(rec[2:] == (40, 40) for rec in records), "%s: frames must be 40x40" % name)
        records_inside(r, name, image, records)
        anim = read_animations(v)
        r.need(anim and len(anim[0]) == len(records) and
               all(len(s[1]) == 1 and s[1][0][0] == k for k, s in enumerate(anim[0])),
               "%s: animation 0 must hold one one-part step per frame" % name)
    for i in range(1, 18):
        check_turning(r, "b%d" % i, *c.frames("b%d" % i))
    for n, count in (("bomb", 15), ("dyn", 16), ("cloner", 17)):
        ttl = int(c.key(n, "ttl") or "-1")
        r.need(ttl > 0, "[%s]: ttl must be > 0" % n)
        anim = ints(c.key(n, "anim"))
        r.need(all(0 <= a < frames for a in anim), "[%s]: anim names a frame past b%d" % (n, count))
    # items
    image, records = c.frames("items")
    records_inside(r, "items", image, records)
    r.need(len(records) >= 34, "items: needs 34 frames")
    if len(records) >= 34:
        r.need(all(records[k][2:] == (9, 9) for k in range(1, 18)), "items: frames 1..17 must be 9x9")
        r.need(records[0][2] > 0 and records[33][2] > 0, "items: frames 0 and 33 empty")
    check_frame_offsets(c, r, "items")
    # buttons
    image, records = c.frames("buttons")
    records_inside(r, "buttons", image, records)
    sizes = {0: (220, 32), 1: (220, 32), 2: (96, 28), 3: (96, 28), 6: (200, 20), 7: (26, 28),
             8: (26, 28), 9: (40, 28), 10: (40, 28), 11: (140, 28), 12: (140, 28), 13: (40, 28),
             14: (40, 28), 101: (26, 28), 102: (26, 28)}
    r.need(len(records) >= 103, "buttons: needs 103 frames")
    for k, size in sizes.items():
        if k < len(records):
            r.need(records[k][2:] == size, "buttons: frame %d is %s, want %s" % (k, records[k][2:], size))
    if len(records) > 9:
        r.need(2 * (records[9][2] + 2) + 7 * 28 == 280, "buttons: keyboard row 2 must be 280 wide")
    # control
    image, records = c.frames("control")
    records_inside(r, "control", image, records)
    r.need(len(records) >= 10, "control: needs 10 frames")
    check_frame_offsets(c, r, "control")
    # animations that must end
    for name, count in (("explode", 1), ("boom", 1), ("anim_p", 3)):
        image, records = c.frames(name)
        records_inside(r, name, image, records)
        v, _ = c.map_of(name)
        anim = read_animations(v)
        r.need(len(anim) == count, "%s: %d animations, want %d" % (name, len(anim), count))
        for a in anim:
            for _, parts in a:
                for f, _, _ in parts:
                    r.need(0 <= f < len(records), "%s: a step draws frame %d past the map" % (name, f))
        if anim:
            last = anim[-1]
            r.need(last and last[-1][1] == [] and last[-1][0] > 0,
                   "%s: the last animation must end with an empty step" % name)
        if name == "anim_p" and len(anim) == 3:
            for s in (0, 1):
                r.need(sum(d for d, _ in anim[s]) <= 9, "anim_p: sequence %d longer than 450 ms" % s)
    # whole images
    for name, size in (("bg0", (320, 480)), ("bg1", (320, 512)), ("bg2", (320, 512)),
                       ("bg3", (320, 512)), ("panel", (320, 480))):
        r.need(c.image_of(name).size == size, "%s: must be %dx%d" % ((name,) + size))
    for name in ("bg0", "bg1", "bg2", "bg3"):
        r.need(c.image_of(name).getchannel("A").getextrema()[0] == 255, "%s: must be opaque" % name)
    frame_img, rects = c.frames("frame")
    records_inside(r, "frame", frame_img, rects)
    r.need(len(rects) == 9, "frame: imagemap must hold nine parts")


# Ball colours: the plain colours 0..8 (levels may show any of them together) and the gold bonus
# ball against plain yellow must stay apart for normal vision and the three common colour-vision
# deficiencies. A ball's colour is the median of its ring between the symbol and the outline.
PLAIN_TYPES = range(9)
GOLD_BONUS, PLAIN_YELLOW = 9, 2
MIN_COLOUR_DISTANCE = 10.0
BODY_RING = (11.5, 17.0)


def body_colour(image, frame_box):
    """The median colour of the ring of a ball picture between the symbol and the outline."""
    x0, y0, w, h = frame_box
    px = image.convert("RGBA").load()
    cx, cy = x0 + w / 2, y0 + h / 2
    samples = []
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if BODY_RING[0] <= ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5 <= BODY_RING[1]:
                rgba = px[x, y]
                if rgba[3] == 255:
                    samples.append(rgba[:3])
    if not samples:
        return None
    return tuple(sorted(s[k] for s in samples)[len(samples) // 2] for k in range(3))


def colour_pairs():
    pairs = [(i, j) for i in PLAIN_TYPES for j in PLAIN_TYPES if i < j]
    return pairs + [(PLAIN_YELLOW, GOLD_BONUS)]


def colour_distances(c):
    """{(type, type): [CIEDE2000 distance per view of VIEWS]} for the pairs that must stay apart."""
    colours = {}
    for t in set(PLAIN_TYPES) | {GOLD_BONUS}:
        image, records = c.frames("b%d" % (t + 1))
        if records:
            colours[t] = body_colour(image, records[0])
    return {(i, j): distances(colours[i], colours[j]) for i, j in colour_pairs()
            if colours.get(i) and colours.get(j)}


def check_colours(c, r):
    for (i, j), found in sorted(colour_distances(c).items()):
        for view, d in zip(VIEWS, found):
            r.need(d >= MIN_COLOUR_DISTANCE, "balls %d and %d: colour distance %.1f under %s, want %.0f"
                   % (i, j, d, view, MIN_COLOUR_DISTANCE))


# A rotation frame shows the ball turned: it differs from every other frame of the ball in at least
# this many pixels (by more than a rounding error in some channel).
TURN_PIXELS = 12


# The frames cover a quarter turn, and a ball looks the same after one: frame 0 follows the last
# frame as one more step of the turn. That step may change at most TURN_JUMP times as many pixels
# as the largest of the other steps.
TURN_JUMP = 1.5


def check_turning(r, name, image, records):
    rgba = image.convert("RGBA")
    frames = [np.asarray(rgba.crop((x, y, x + w, y + h)), dtype=np.int16) for x, y, w, h in records]
    alike = ["%d and %d" % (a, b) for a in range(len(frames)) for b in range(a + 1, len(frames))
             if frames[a].shape == frames[b].shape and turned_pixels(frames[a], frames[b]) < TURN_PIXELS]
    r.need(not alike, "%s: rotation frames %s look the same" % (name, ", ".join(alike)))
    if len(frames) > 2 and all(f.shape == frames[0].shape for f in frames):
        steps = [turned_pixels(frames[k], frames[k + 1]) for k in range(len(frames) - 1)]
        back = turned_pixels(frames[-1], frames[0])
        r.need(back <= TURN_JUMP * max(steps),
               "%s: the turn jumps from frame %d back to frame 0 (%d pixels change, at most %d in "
               "the other steps)" % (name, len(frames) - 1, back, max(steps)))


def turned_pixels(a, b):
    return int((np.abs(a - b).max(axis=2) > 24).sum())


def check_frame_offsets(c, r, name):
    v, records = c.map_of(name)
    anim = read_animations(v)
    n = len(records)
    ok = bool(anim) and len(anim[0]) >= 1 and len(anim[0][0][1]) == n
    if ok:
        parts = anim[0][0][1]
        ok = all(parts[j][0] == n - 1 - j for j in range(n))
    r.need(ok and 8 * n + 4 <= 2047, "%s: animation 0 step 0 must list every frame in reverse" % name)


PACK_EXAMPLES = [
    # three texts: the joined texts, then one length character per text
    (["en", "Main menu", "Zur\u00fcck"],
     "00 12 65 6e 4d 61 69 6e 20 6d 65 6e 75 5a 75 72 c3 bc 63 6b 00 03 02 09 06"),
    # lengths 0, 200 and 3000 take the overlong zero, two and three bytes
    (["", "a" * 200, "b" * 3000], None),
]


def check_pack_tool(lng, r):
    texts, want = PACK_EXAMPLES[0]
    r.need(lng.pack(texts).hex(" ") == want, "tools/lng: the pack form of the example is wrong")
    data = lng.pack(PACK_EXAMPLES[1][0])
    r.need(data[-9:].hex(" ") == "00 07 c0 80 c3 88 e0 ae b8",
           "tools/lng: lengths 0, 200, 3000 are encoded wrongly")
    full = PACK_EXAMPLES[1][0] + ["#%d" % k for k in range(3, 116)]
    r.need(lng.unpack(lng.pack(full)) == full, "tools/lng: a pack does not read back")
    text = "x\ty\n\\z\n>>>\n"
    r.need(lng.parse_texts(lng.format_texts([text] * 116)) == [text] * 116,
           "tools/lng: a text file does not read back")


def load_packs(res, codes, r):
    lng = SourceFileLoader("lng", os.path.join(ROOT, "tools", "lng")).load_module()
    check_pack_tool(lng, r)
    packs = {}
    for code in codes:
        with open(os.path.join(res, code + ".lng"), "rb") as f:
            data = f.read()
        try:
            packs[code] = lng.unpack(data)
        except lng.PackError as e:
            r.error("%s.lng: %s" % (code, e))
            continue
        (n1,) = struct.unpack(">H", data[:2])
        body1, body2 = data[2:2 + n1], data[4 + n1:]
        r.need(b"\0" not in body1 + body2, "%s.lng: a string holds a zero byte" % code)
        r.need(lng.pack(packs[code]) == data, "%s.lng: not in the exact pack form" % code)
        source = os.path.join(ROOT, "res-src", "texts", code + ".txt")
        if os.path.exists(source):
            with open(source, "rb") as f:
                texts = lng.parse_texts(f.read().decode("utf-8"), source)
            r.need(packs[code] == texts, "%s.lng: not packed from res-src/texts/%s.txt (tools/lng pack)"
                   % (code, code))
    return packs


def check_texts(c, r, packs, top):
    for code, texts in packs.items():
        r.need(len(texts) == TEXT_COUNT, "%s: %d texts" % (code, len(texts)))
        r.need(texts[0] == code, "%s: text 0 should be the code" % code)
        for k, t in enumerate(texts):
            r.need("\r" not in t, "%s: text %d holds a carriage return" % (code, k))
            r.need("\0" not in t, "%s: text %d holds U+0000" % (code, k))
            r.need(not t.endswith("%s"), "%s: text %d ends in %%s" % (code, k))
            r.need(t != "", "%s: text %d is empty" % (code, k))
            if "%logo%" in t:
                r.need("logo" in c.ini, "%s: text %d uses %%logo%% without a logo section" % (code, k))
        for k, count in TEMPLATES.items():
            r.need(texts[k].count("%s") == count, "%s: text %d needs %d %%s" % (code, k, count))
        r.need("%s" not in texts[35], "%s: text 35 takes no %%s" % code)
        r.need("%s" in texts[107], "%s: text 107 needs the version %%s" % code)
        r.need(texts[39] == KEY_ROWS[0], "%s: text 39 must be the first keyboard row" % code)


def check_fonts(c, r, packs, codes):
    top = c.ini[""]
    fonts = {n: c.font(n) for n in ("font", "font2", "font3", "font4")}
    for n, f in fonts.items():
        raw = c.ini[n]["charset"]
        r.need(raw == raw.strip(), "%s: charset must not start or end with a blank" % n)
        r.need(len(f.charset) + f.offset <= len(f.records), "%s: charset longer than its map" % n)
        r.need(len(f.records) <= 255, "%s: more than 255 glyph records" % n)
        r.need(len(set(f.charset)) == len(f.charset), "%s: a character twice in the charset" % n)
        r.need(f.height > 0 and f.baseline > 0 and f.fontwidth > 0, "%s: metrics missing" % n)
        used = f.records[f.offset:f.offset + len(f.charset)]
        r.need(all(h == f.height for _, _, _, h in used), "%s: glyph height differs from fontheight" % n)

    def cover(font, text, what):
        missing = sorted(set(ch for ch in text if ch not in "\n\t" and not fonts[font].covers(ch)))
        r.need(not missing, "%s: %s needs %s" % (font, what, "".join(missing)))

    for code, texts in packs.items():
        for k, t in enumerate(texts):
            body = t.replace("%logo%", "").replace("%colors%", "")
            cover("font", body, "%s text %d" % (code, k))
        labels = [texts[k] for k in MENU_LABELS + TOGGLE_LABELS + SLIDER_LABELS + [10, 11, 35, 42, 113]]
        cover("font2", "".join(labels) + ": PointerFullscreen0123456789", "%s menu labels" % code)
    for code in codes:
        cover("font2", top.get(code, ""), "language name %s" % code)
    for row in KEY_ROWS:
        cover("font2", row.replace("^", "").replace("<", "") + "<^", "keyboard row")
    cover("font", NAME_CHARS + "PLAYER_", "player names")
    cover("font2", NAME_CHARS, "player names")
    cover("font3", "C0123456789+", "chain texts")
    cover("font4", "0123456789+", "HUD digits")
    return fonts


def check_widths(c, r, packs, fonts, codes):
    top = c.ini[""]
    _, buttons = c.frames("buttons")
    button_width = buttons[0][2]
    f2, f1 = fonts["font2"], fonts["font"]
    music = f1.width("Music")
    popup = ints(top["popup"])
    menu = ints(top["menu"])
    box_width = min(320 - popup[0] - popup[2], 320 - menu[0] - menu[2])
    for code, texts in packs.items():
        labels = [texts[k] for k in MENU_LABELS]
        labels += [texts[k] + ": " + texts[v] for k in TOGGLE_LABELS for v in (10, 11)]
        labels += ["Pointer: " + texts[v] for v in (10, 11)]
        labels += ["Fullscreen: " + texts[v] for v in (10, 11)]
        labels += ["%s %d" % (texts[35], n) for n in (10, 99)]
        labels += [top.get(code2, "") for code2 in codes]
        for label in labels:
            r.need(f2.width(label) <= button_width - 8,
                   "%s: menu label '%s' is %d px, wider than the button %d" %
                   (code, label, f2.width(label), button_width))
        for k in SLIDER_LABELS:
            w = f1.width(texts[k])
            if w > music + 8:
                r.warn("%s: slider label '%s' is %d px, 'Music' in font is %d" % (code, texts[k], w, music))
        for k in CAPTIONS:
            cap = f1.upper(texts[k])
            r.need(f1.width(cap) <= box_width - 24, "%s: caption '%s' too wide" % (code, cap))
        r.need(f2.width(texts[113]) <= buttons[11][2] - 6, "%s: space key caption too wide" % code)
        r.need(f2.width(texts[42]) <= buttons[2][2] - 6, "%s: OK caption too wide" % code)
        # dialog pages: word-wrapped to the popup content, with room for the OK button
        tm = ints(top["textmargin"])
        width = 320 - popup[0] - popup[2] - tm[0] - tm[2]
        height = 480 - popup[1] - popup[3] - tm[1] - tm[3] - buttons[2][3] - 4
        for k, text in enumerate(texts):
            for line in text.split("\n"):
                if "\t" in line:
                    r.need(f1.width(line.replace("\t", " ")) <= width,
                           "%s: text %d: the two-part line '%s' is wider than a page and breaks"
                           % (code, k, line.replace("\t", " | ")))
        for k in (37, 53, 54, 107, 70, 71, 72):
            for p, page in enumerate(texts[k].split("\n---\n")):
                h = wrapped_height(f1, page.replace("%s", "00:00"), width, c)
                if h > height:
                    r.warn("%s: text %d page %d is %d px high, %d fit" % (code, k, p, h, height))


def wrapped_height(font, text, width, c):
    h = 0
    for para in text.split("\n"):
        if para == "":
            h += font.height // 2
            continue
        if para.strip() == "%logo%":
            h += font.height
            continue
        line = ""
        lines = 1
        for word in para.split(" "):
            trial = word if not line else line + " " + word
            if font.width(trial) <= width or not line:
                line = trial
            else:
                lines += 1
                line = word
        h += lines * font.height
    return h


# Clicks: a note cut without a fade leaves a short burst above 5 kHz that stands out from what
# sounds just before and after it. A 2 ms window is a click when its level there is at least
# CLICK_RISE dB above every window from 14 ms before to 16 ms after it (leaving out its direct
# neighbours, which the encoder smears the burst into) and louder than CLICK_FLOOR dBFS. Struck
# notes decay slowly enough to stay below the rise. The music's loop join is held to a stricter
# rise and floor: a faint tick there repeats every time round.
CLICK_BAND = 5000
CLICK_WINDOW = 0.002
CLICK_RISE = 20.0
CLICK_FLOOR = -70.0
JOIN_RISE = 10.0
JOIN_FLOOR = -95.0
JOIN_SPAN = 0.25


def high_band_levels(samples, rate):
    """The level above CLICK_BAND in dBFS of every CLICK_WINDOW of a mono signal (floats, full
    scale 1), with silence around it."""
    pad = int(rate * 0.05)
    x = np.concatenate([np.zeros(pad), np.asarray(samples, dtype=np.float64), np.zeros(pad)])
    spectrum = np.fft.rfft(x)
    spectrum[np.fft.rfftfreq(len(x), 1.0 / rate) < CLICK_BAND] = 0
    high = np.fft.irfft(spectrum, len(x))[pad:pad + len(samples)]
    n = int(rate * CLICK_WINDOW)
    count = len(high) // n
    power = (high[:count * n].reshape(count, n) ** 2).mean(axis=1)
    return 10 * np.log10(2 * power + 1e-13)


def clicks(samples, rate, rise=CLICK_RISE, floor=CLICK_FLOOR):
    """[(seconds, rise in dB, level in dBFS)] of the windows of a mono signal that hold a click."""
    levels = high_band_levels(samples, rate)
    # The loudest of the windows 2 to 7 before and after each, -130 dB where there is none.
    padded = np.concatenate([np.full(7, -np.inf), levels, np.full(7, -np.inf)])
    count = len(levels)
    shifts = [k for k in range(-7, 8) if abs(k) >= 2]
    reference = np.max([padded[7 + k:7 + k + count] for k in shifts], axis=0) if count else levels
    reference = np.where(np.isneginf(reference), -130.0, reference)
    return [(i * CLICK_WINDOW, levels[i] - reference[i], levels[i])
            for i in np.flatnonzero((levels >= floor) & (levels - reference >= rise)).tolist()]


def loop_join_clicks(samples, rate):
    """The clicks of a looping mono signal where its end runs into its start, as seconds from
    the join."""
    span = min(len(samples) // 2, int(rate * JOIN_SPAN))
    join = np.concatenate([samples[len(samples) - span:], samples[:span]])
    return [(t - span / rate, rise, level) for t, rise, level in clicks(join, rate, JOIN_RISE, JOIN_FLOOR)
            if abs(t - span / rate) <= 0.02]


# The music's loop is played through its join, as if it went on: the level over the last and the
# first SEAM_SPAN stays within SEAM_LEVEL dB of the track's, the SEAM_STEP_SPAN either side of the
# join differ by at most SEAM_STEP dB (a note struck on the bar line raises the level by up to about
# 8 dB), and no SEAM_GAP_WINDOW within them drops SEAM_GAP dB below the track's level.
SEAM_SPAN = 0.5
SEAM_LEVEL = 6.0
SEAM_STEP_SPAN = 0.1
SEAM_STEP = 10.0
SEAM_GAP_WINDOW = 0.01
SEAM_GAP = 12.0


def level(samples):
    """The RMS level in dBFS (a full-scale square wave is 0 dBFS)."""
    return 10 * np.log10(np.mean(np.square(samples)) + 1e-24)


def loop_seam(samples, rate):
    """The levels at the join of a looping signal (frames x channels, floats, full scale 1): the
    track's, the last and the first SEAM_SPAN's, the last and the first SEAM_STEP_SPAN's and the
    quietest SEAM_GAP_WINDOW's of these, all in dBFS."""
    span, step, window = int(rate * SEAM_SPAN), int(rate * SEAM_STEP_SPAN), int(rate * SEAM_GAP_WINDOW)
    around = np.concatenate([samples[-step:], samples[:step]])
    windows = len(around) // window
    return {"track": level(samples), "last": level(samples[-span:]), "first": level(samples[:span]),
            "before": level(samples[-step:]), "after": level(samples[:step]),
            "quietest": min(level(around[k * window:(k + 1) * window]) for k in range(windows))}


def check_loop_seam(r, rel, samples, rate):
    report_loop_seam(r, rel, loop_seam(samples, rate))


def report_loop_seam(r, rel, seam):
    for end in ("last", "first"):
        r.need(abs(seam[end] - seam["track"]) <= SEAM_LEVEL,
               "%s: the %s %d ms of the loop are at %.1f dBFS, the track at %.1f dBFS" %
               (rel, end, SEAM_SPAN * 1000, seam[end], seam["track"]))
    r.need(abs(seam["after"] - seam["before"]) <= SEAM_STEP,
           "%s: the level steps from %.1f to %.1f dBFS at the loop's join" %
           (rel, seam["before"], seam["after"]))
    r.need(seam["quietest"] >= seam["track"] - SEAM_GAP,
           "%s: the level drops to %.1f dBFS at the loop's join, the track at %.1f dBFS" %
           (rel, seam["quietest"], seam["track"]))


# The loop keeps its groove through its join: in each band, each of the first GROOVE_BARS bars
# stays within GROOVE_DROP dB of the level that three quarters of the bars after them reach, so
# that the join sounds like any other bar line and not like the track starting again (a tune that
# comes in later in the track raises the rest's louder bars only). A band quieter than GROOVE_FLOOR
# dBFS in the rest of the track holds nothing to keep.
GROOVE_BANDS = [("below 250 Hz", 0, 250), ("250 Hz to 2 kHz", 250, 2000), ("2 to 5 kHz", 2000, 5000),
                ("above 5 kHz", 5000, None)]
GROOVE_BARS = 8
GROOVE_DROP = 10.0
GROOVE_FLOOR = -90.0


def band_levels(samples, rate, bar_seconds):
    """{band name: [the level in dBFS of each whole bar]} of a mono signal (floats, full scale 1)."""
    n = int(round(rate * bar_seconds))
    count = len(samples) // n
    bars = np.asarray(samples[:count * n], dtype=np.float64).reshape(count, n)
    power = np.abs(np.fft.rfft(bars, axis=1)) ** 2 * 2 / (n * n)
    frequencies = np.fft.rfftfreq(n, 1.0 / rate)
    levels = {}
    for name, low, high in GROOVE_BANDS:
        inside = (frequencies >= low) & (frequencies < (high if high else rate))
        levels[name] = 10 * np.log10(power[:, inside].sum(axis=1) + 1e-24)
    return levels


def check_loop_groove(r, rel, samples, rate, bar_seconds):
    report_loop_groove(r, rel, band_levels(samples, rate, bar_seconds))


def report_loop_groove(r, rel, bands):
    for name, levels in bands.items():
        rest = float(np.percentile(levels[GROOVE_BARS:], 25))
        if rest < GROOVE_FLOOR:
            continue
        low = [k for k in range(min(GROOVE_BARS, len(levels))) if levels[k] < rest - GROOVE_DROP]
        r.need(not low, "%s: %s, bars %s of the loop are at %s dBFS, the bars after them at %.1f dBFS" %
               (rel, name, ", ".join("%d" % (k + 1) for k in low),
                ", ".join("%.1f" % levels[k] for k in low), rest))


def describe_clicks(found):
    return ", ".join("%.3f s (%.0f dB above, %.0f dBFS)" % c for c in found[:4])


# The measures of each sound file decoded, by the file's bytes: the tests check copies of res/
# in which most files are the shipped ones.
SOUND_MEASURES = {}


def measure_sound(path, music):
    """What check_sounds judges of a sound file, or None when oggdec cannot decode it."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        done = subprocess.run(["oggdec", "--quiet", "-o", wav, path], capture_output=True)
        if done.returncode != 0:
            return None
        with wave.open(wav) as w:
            rate, channels, n = w.getframerate(), w.getnchannels(), w.getnframes()
            data = w.readframes(n)
    pcm = np.frombuffer(data, dtype="<i2").astype(np.int32).reshape(-1, channels)
    frames = pcm / 32768.0
    mono = frames.mean(axis=1)
    found = {"rate": rate, "channels": channels, "seconds": n / rate,
             "peak": int(np.abs(pcm).max()) if pcm.size else 0, "clicks": clicks(mono, rate)}
    if music:
        # the loop seam: the last and the first samples must meet
        found["jump"] = int(np.abs(pcm[0] - pcm[-1]).max()) if pcm.size else 0
        found["join"] = loop_join_clicks(mono, rate)
        found["seam"] = loop_seam(frames, rate)
        found["groove"] = band_levels(mono, rate, found["seconds"] / MUSIC_BARS)
    return found


def sound_measures(path, music):
    with open(path, "rb") as f:
        key = (hashlib.sha256(f.read()).digest(), music)
    if key not in SOUND_MEASURES:
        SOUND_MEASURES[key] = measure_sound(path, music)
    return SOUND_MEASURES[key]


def check_sounds(c, r, res):
    top = c.ini[""]
    names = top.get("sfx", "").split(",")
    files = [os.path.join(res, "sfx", n + ".ogg") for n in names] + \
        [os.path.join(res, "music", "1.ogg")]
    for f in files:
        r.need(os.path.exists(f), "res: %s missing" % os.path.relpath(f, res))
    if not shutil.which("oggdec"):
        r.warn("oggdec not found: sounds not decoded")
        return
    for f in files:
        if not os.path.exists(f):
            continue
        rel = os.path.relpath(f, res)
        music = rel.startswith("music")
        found = sound_measures(f, music)
        if not r.need(found is not None, "%s: oggdec cannot decode it" % f):
            continue
        r.need(found["rate"] == 44100, "%s: %d Hz, want 44100" % (f, found["rate"]))
        r.need(found["peak"] < 32700, "%s: clips (peak %d)" % (rel, found["peak"]))
        r.need(not found["clicks"], "%s: clicks at %s" % (rel, describe_clicks(found["clicks"])))
        seconds = found["seconds"]
        if music:
            r.need(60 <= seconds <= 120, "%s: %.1f s, want 60..120" % (rel, seconds))
            r.need(found["channels"] == 2, "%s: should be stereo" % rel)
            r.need(found["jump"] < 2500, "%s: the loop jumps by %d at its seam" % (rel, found["jump"]))
            r.need(not found["join"],
                   "%s: the loop ticks at its join: %s" % (rel, describe_clicks(found["join"])))
            report_loop_seam(r, rel, found["seam"])
            report_loop_groove(r, rel, found["groove"])
        else:
            r.need(seconds <= 2.0, "%s: %.2f s is long for an effect" % (rel, seconds))


def check_font_licences(r, res):
    """Each font's licence file carries the font's own notice word for word, as its name table
    holds it, and says which glyph sheets are drawn from the font and under its licence."""
    for font, path, package, sheets, _ in LICENCES:
        rel = "fonts/OFL-%s.txt" % font
        if not r.need(os.path.exists(os.path.join(res, rel)),
                      "res: %s, the licence of the font the sheets are drawn from, is missing" % rel):
            continue
        if not r.need(os.path.exists(path),
                      "%s: %s is needed to check it (Debian package %s)" % (rel, path, package)):
            continue
        with open(os.path.join(res, rel), encoding="utf-8") as f:
            text = f.read()
        notice = font_name(path, NAME_COPYRIGHT)
        r.need(text.split("\n", 1)[0] == notice,
               "%s: does not begin with the font's own notice '%s'" % (rel, notice))
        paragraphs = [" ".join(p.split()) for p in text.split("\n\n")]
        derived = next((p for p in paragraphs if "drawn from the font" in p), "")
        r.need(all("%s.png" % name in derived for name in sheets) and
               "Modified Version of the Font Software" in derived and "under the same licence" in derived,
               "%s: does not say that the glyph sheets %s are drawn from the font and under its licence" %
               (rel, " and ".join("%s.png" % name for name in sheets)))


def main(argv):
    res = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(ROOT, "res"))
    r = Report()
    c = Content(res)
    codes = check_settings(c, r, res)
    check_registry(c, r, res)
    check_pictures(c, r)
    check_colours(c, r)
    packs = load_packs(res, codes, r)
    check_texts(c, r, packs, c.ini[""])
    fonts = check_fonts(c, r, packs, codes)
    check_widths(c, r, packs, fonts, codes)
    check_sounds(c, r, res)
    check_font_licences(r, res)
    size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(res) for f in fs)
    if size > 4 * 1024 * 1024:
        r.warn("res/ holds %.1f MiB" % (size / 1048576))
    for w in r.warnings:
        print("check: warning: %s" % w)
    for e in r.errors:
        print("check: ERROR: %s" % e)
    print("check: %d errors, %d warnings, res/ %.2f MiB" % (len(r.errors), len(r.warnings),
                                                          size / 1048576))
    return 1 if r.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
