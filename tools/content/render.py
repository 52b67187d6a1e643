"""Reads the shipped content back as the game does (maps, bitmap fonts, nine-part boxes), for the
contact sheet and the checks."""

import os
import struct

from PIL import Image

from ini import lookup, read_ini


def read_map(path):
    """The 2048 values of a map file and its frame records."""
    with open(path, "rb") as f:
        data = f.read(4096)
    data += b"\xff" * (4096 - len(data))
    v = list(struct.unpack("<2048h", data))
    n = v[0]
    records = [tuple(v[5 * k + 2:5 * k + 6]) for k in range(n)]
    return v, records


def read_animations(v):
    """The animations of a map: lists of steps (duration, [(frame, dx, dy)])."""
    n = v[0]
    i = 5 * n + 1
    count = v[i]
    i += 1
    animations = []
    for _ in range(count):
        steps = []
        s = v[i]
        i += 1
        for _ in range(s):
            duration, parts = v[i], v[i + 1]
            i += 2
            steps.append((duration, [tuple(v[i + 3 * j:i + 3 * j + 3]) for j in range(parts)]))
            i += 3 * parts
        animations.append(steps)
    return animations


class Content:
    def __init__(self, res):
        self.res = res
        self.ini = read_ini(os.path.join(res, "settings.ini"))
        self.images = {}

    def key(self, name, key):
        return lookup(self.ini, name, key)

    def image(self, rel):
        if rel not in self.images:
            self.images[rel] = Image.open(os.path.join(self.res, rel)).convert("RGBA")
        return self.images[rel]

    def image_of(self, name):
        value = self.key(name, "image")
        return self.image(value.split(",")[0].replace("**", "01")) if value else None

    def map_of(self, name):
        value = self.key(name, "map")
        return read_map(os.path.join(self.res, value)) if value else None

    def frames(self, name):
        """(image, list of (x, y, w, h)) of a resource."""
        image = self.image_of(name)
        m = self.map_of(name)
        if m:
            return image, m[1]
        if self.key(name, "imagemap"):
            v = [int(x) for x in self.key(name, "imagemap").split(",")]
            return image, [tuple(v[i:i + 4]) for i in range(0, len(v), 4)]
        parts = self.key(name, "image").split(",")
        if len(parts) >= 3 and (int(parts[1]) or int(parts[2])):
            fw, fh = int(parts[1]), int(parts[2])
            cols = image.width // fw
            rows = image.height // fh
            return image, [((k % cols) * fw, (k // cols) * fh, fw, fh) for k in range(cols * rows)]
        return image, [(0, 0, image.width, image.height)]

    def font(self, name):
        return BitmapFont(self, name)


class BitmapFont:
    def __init__(self, content, name):
        target = name
        offset = 0
        if content.key(name, "resource"):
            target = content.key(name, "resource")
            offset = int(content.key(name, "offset"))
        self.name = name
        self.image = content.image_of(target)
        self.values, self.records = content.map_of(target)
        self.offset = offset
        self.charset = content.key(name, "charset")
        self.fontwidth = int(content.key(name, "fontwidth"))
        self.height = int(content.key(name, "fontheight"))
        self.baseline = int(content.key(name, "baseline"))
        self.casetable = content.key(name, "casetable") or ""
        self.narrow = 1 if name == "font4" else 0

    def covers(self, ch):
        i = self.charset.find(ch)
        return i >= 0 and i + self.offset < len(self.records)

    def advance(self, ch):
        i = self.charset.find(ch)
        if i < 0 or i + self.offset >= len(self.records):
            return self.fontwidth - self.narrow
        return self.records[i + self.offset][2] - self.narrow

    def width(self, text):
        """stringWidth: a character outside the charset measures fontwidth - 1."""
        total = 0
        for ch in text:
            i = self.charset.find(ch)
            total += self.fontwidth - 1 if i < 0 else self.records[i + self.offset][2] - self.narrow
        return total

    def upper(self, text):
        out = []
        for ch in text:
            i = self.casetable.find(ch)
            out.append(self.casetable[i - 1] if i >= 1 and i % 2 == 1 else ch)
        return "".join(out)

    def draw(self, target, x, y, text, alpha=255):
        c = self.values[0]
        for ch in text:
            i = self.charset.find(ch)
            if 0 <= i and i + self.offset < len(self.records):
                k = i + self.offset
                gx, gy, gw, gh = self.records[k]
                dy = self.values[8 * c + 4 - 3 * k]
                piece = self.image.crop((gx, gy, gx + gw, gy + gh))
                if alpha != 255:
                    piece.putalpha(piece.getchannel("A").point(lambda a: a * alpha // 255))
                target.alpha_composite(piece, (x, y + dy))
            x += self.advance(ch)
        return x
