#!/usr/bin/python3
"""Rasterises the game's bitmap fonts from free fonts of Debian packages into glyph sheets and
map files. The charsets and line metrics come from res-src/settings.ini, so the sheets always match
what the game reads. Beside the sheets it writes each font's licence."""

import os
import struct
import textwrap

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from common import SRC, frame_map, out, save_png
from ini import read_ini

QUICKSAND = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
COMFORTAA = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
SHEET_WIDTH = 512
# The licence that each font ships under, copied beside the pictures made from it, as it asks:
# (font, file, Debian package, the glyph sheets drawn from it, other pictures set in it).
LICENCES = [
    ("Quicksand", QUICKSAND, "fonts-quicksand", ["fonts", "digits"], None),
    ("Comfortaa", COMFORTAA, "fonts-comfortaa", ["big"], "ui/logo01.png and splash/*.png"),
]
OFL_HEAD = ["This Font Software is licensed under the SIL Open Font License, Version 1.1.",
            "This license is copied below, and is also available with a FAQ at:",
            "http://scripts.sil.org/OFL"]
OFL_TITLE = ["-----------------------------------------------------------",
             "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007",
             "-----------------------------------------------------------"]
NAME_COPYRIGHT, NAME_FULL, NAME_VERSION = 0, 4, 5


class Style:
    def __init__(self, path, size, height, baseline, fill, outline=None, shadow=None, spacing=1,
                 fixed_digits=False, gradient=None):
        self.font = ImageFont.truetype(path, size)
        self.height, self.baseline = height, baseline
        self.fill, self.outline, self.shadow = fill, outline, shadow
        self.spacing, self.fixed_digits, self.gradient = spacing, fixed_digits, gradient


def glyph(style, ch, digit_width):
    """One glyph cell: its advance width is the cell width, its height the line height."""
    font = style.font
    pad = 1 if style.outline else 0
    advance = font.getlength(ch)
    if style.fixed_digits and ch.isdigit():
        advance = digit_width
    # the real ink of the glyph, rendered with its origin at x = 8
    probe = Image.new("L", (int(advance) + 24, style.height), 0)
    ImageDraw.Draw(probe).text((8, style.baseline), ch, font=font, fill=255, anchor="ls")
    box = probe.getbbox()
    left, right = (box[0] - 8, box[2] - 8) if box else (0, 0)
    shift = max(0, pad - left)
    width = max(int(round(advance)) + style.spacing + pad, right + shift)
    if ch == " ":
        width = max(3, int(round(advance)) + style.spacing)
    cell = Image.new("RGBA", (width, style.height), (0, 0, 0, 0))
    x = shift
    if style.fixed_digits and ch.isdigit():
        x += (digit_width - font.getlength(ch)) / 2
    y = style.baseline
    text = Image.new("L", cell.size, 0)
    ImageDraw.Draw(text).text((x, y), ch, font=font, fill=255, anchor="ls")
    if style.outline:
        ring = text.filter(ImageFilter.MaxFilter(3))
        layer = Image.new("RGBA", cell.size, style.outline)
        layer.putalpha(ring)
        cell.alpha_composite(layer)
    if style.shadow:
        sh = Image.new("RGBA", cell.size, style.shadow)
        moved = Image.new("L", cell.size, 0)
        moved.paste(text, (0, 1))
        sh.putalpha(moved.point(lambda v: v * style.shadow[3] // 255))
        cell.alpha_composite(sh)
    face = Image.new("RGBA", cell.size, style.fill)
    if style.gradient:
        top, bottom = style.gradient
        dd = ImageDraw.Draw(face)
        for yy in range(style.height):
            t = yy / max(1, style.height - 1)
            dd.line([(0, yy), (width, yy)],
                    fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    face.putalpha(text)
    cell.alpha_composite(face)
    return cell


def build(styles_charsets, image_rel, map_rel):
    cells = []
    for style, charset in styles_charsets:
        digit_width = max(style.font.getlength(d) for d in "0123456789")
        cells += [glyph(style, ch, digit_width) for ch in charset]
    x = y = row_h = 0
    places = []
    for cell in cells:
        if x + cell.width > SHEET_WIDTH:
            x, y = 0, y + row_h
            row_h = 0
        places.append((x, y))
        x += cell.width
        row_h = max(row_h, cell.height)
    sheet = Image.new("RGBA", (SHEET_WIDTH, y + row_h), (0, 0, 0, 0))
    records = []
    for cell, (px, py) in zip(cells, places):
        sheet.alpha_composite(cell, (px, py))
        records.append((px, py, cell.width, cell.height))
    save_png(sheet, image_rel)
    frame_map(map_rel, records)


def font_name(path, name_id):
    """A string of the font file's name table: the Windows English record (UTF-16), else the
    Macintosh Roman one."""
    with open(path, "rb") as f:
        data = f.read()
    (tables,) = struct.unpack(">H", data[4:6])
    offsets = {tag: offset for tag, _, offset, _ in
               (struct.unpack(">4sIII", data[12 + 16 * k:28 + 16 * k]) for k in range(tables))}
    if b"name" not in offsets:
        raise ValueError("%s: no name table" % path)
    base = offsets[b"name"]
    _, count, strings = struct.unpack(">HHH", data[base:base + 6])
    found = {}
    for k in range(count):
        platform, encoding, language, nid, length, offset = \
            struct.unpack(">6H", data[base + 6 + 12 * k:base + 18 + 12 * k])
        raw = data[base + strings + offset:base + strings + offset + length]
        if nid != name_id:
            continue
        if (platform, encoding, language) == (3, 1, 0x409):
            found[0] = raw.decode("utf-16-be")
        elif (platform, encoding, language) == (1, 0, 0):
            found[1] = raw.decode("mac-roman")
    if not found:
        raise ValueError("%s: no name record %d" % (path, name_id))
    return found[min(found)]


def ofl_body(package):
    """The terms of the SIL Open Font License 1.1, from the Debian package's copyright file (the
    stanza of the font files, from its preamble on)."""
    with open("/usr/share/doc/%s/copyright" % package, encoding="utf-8") as f:
        stanzas = f.read().split("\n\n")
    stanza = next(st for st in stanzas if st.startswith("Files: *\n"))
    fields, key = {}, None
    for line in stanza.split("\n"):
        if line.startswith(" "):
            body = line[1:].rstrip()
            fields[key].append("" if body == "." else body)
        elif ":" in line:
            key, value = line.split(":", 1)
            fields[key] = [value.strip()] if value.strip() else []
    if fields["License"][0] != "OFL-1.1":
        raise ValueError("%s: licence %s, want OFL-1.1" % (package, fields["License"][0]))
    body = fields["License"][1:]
    return body[body.index("PREAMBLE"):]


def licence_text(path, package, sheets, lettering):
    """The font's own notice word for word, the licence's head, what here is drawn from the font,
    and the licence's terms."""
    files = " and ".join("%s.png" % name for name in sheets)
    maps = " and ".join("%s.map" % name for name in sheets)
    if len(sheets) == 1:
        what, verb, pronoun = "The glyph sheet %s in this folder, with its map %s, is", "It is", "is"
    else:
        what, verb, pronoun = "The glyph sheets %s in this folder, with their maps %s, are", "They are", "are"
    derived = ("%s drawn from the font %s (%s, %s, Debian package %s). %s a Modified Version of the "
               "Font Software and %s under the same licence, the SIL Open Font License, Version 1.1."
               % (what % (files, maps), font_name(path, NAME_FULL), os.path.basename(path),
                  font_name(path, NAME_VERSION), package, verb, pronoun))
    if lettering:
        derived += " The lettering of %s is set in the same font." % lettering
    lines = [font_name(path, NAME_COPYRIGHT), ""] + OFL_HEAD + [""] + textwrap.wrap(derived, 72)
    return "\n".join(lines + [""] + OFL_TITLE + [""] + ofl_body(package)) + "\n"


def licences():
    for font, path, package, sheets, lettering in LICENCES:
        with open(out("fonts/OFL-%s.txt" % font), "w", encoding="utf-8") as f:
            f.write(licence_text(path, package, sheets, lettering))


def main():
    licences()
    ini = read_ini(os.path.join(SRC, "settings.ini"))

    def metrics(name):
        sec = ini[name]
        return sec["charset"], int(sec["fontheight"]), int(sec["baseline"])

    cs, h, _ = metrics("font")
    regular = Style(QUICKSAND, 13, h, 12, (255, 255, 255, 255), shadow=(0, 8, 30, 200))
    cs2, h2, _ = metrics("font2")
    bold = Style(QUICKSAND, 14, h2, 12, (24, 36, 86, 255), outline=(255, 255, 255, 235), spacing=0)
    build([(regular, cs), (bold, cs2)], "fonts/fonts.png", "fonts/fonts.map")
    cs3, h3, _ = metrics("font3")
    chain = Style(COMFORTAA, 24, h3, 24, (255, 255, 255, 255), outline=(120, 40, 0, 255),
                  gradient=((255, 246, 150), (255, 150, 20)), spacing=0)
    build([(chain, cs3)], "fonts/big.png", "fonts/big.map")
    cs4, h4, _ = metrics("font4")
    # font4 advances are drawn one pixel narrower, so its cells carry one extra pixel
    digits = Style(QUICKSAND, 16, h4, 15, (255, 255, 255, 255), outline=(10, 20, 50, 255),
                   spacing=0, fixed_digits=True)
    build([(digits, cs4)], "fonts/digits.png", "fonts/digits.map")


if __name__ == "__main__":
    main()
