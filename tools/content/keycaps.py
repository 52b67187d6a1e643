"""The key caps of the play hints: left, right, Enter and down, each up and pressed, in one strip
of 32 by 32 frames (frame 2k is key k up, 2k + 1 pressed)."""

from PIL import Image, ImageDraw

from common import SS, big, save_png, shadow, small, vgradient

SIZE = 32
KEYS = ["left", "right", "enter", "down"]
EDGE = (40, 52, 84, 255)
GLYPH = (22, 30, 60, 255)
UP_FACE = ((255, 255, 255, 255), (206, 214, 232, 255))
PRESSED_FACE = ((255, 236, 160, 255), (255, 196, 72, 255))


def arrow(d, kind, cx, cy, s):
    """A filled arrow of about 16 pixels pointing left, right or down."""
    head, shaft = 7, 2.5
    pts = [(-8, 0), (-1, -head), (-1, -shaft), (8, -shaft), (8, shaft), (-1, shaft), (-1, head)]
    if kind == "right":
        pts = [(-x, y) for x, y in pts]
    elif kind == "down":
        pts = [(y, -x) for x, y in pts]
    d.polygon([(cx + x * s, cy + y * s) for x, y in pts], fill=GLYPH)


def enter(d, cx, cy, s):
    """The return sign: a stem down the right, then an arrow to the left."""
    w = 2.5
    d.rectangle([cx + (5 - w) * s, cy - 7 * s, cx + (5 + w) * s, cy + w * s], fill=GLYPH)
    d.rectangle([cx - 3 * s, cy - w * s, cx + (5 + w) * s, cy + w * s], fill=GLYPH)
    d.polygon([(cx - 9 * s, cy), (cx - 2 * s, cy - 6.5 * s), (cx - 2 * s, cy + 6.5 * s)], fill=GLYPH)


def cap(kind, pressed):
    layer, d = big(SIZE, SIZE)
    s = SS
    dy = 2 * s if pressed else 0
    top, bottom = PRESSED_FACE if pressed else UP_FACE
    # The cap's side shows under its face; a pressed cap sits lower and shows less of it.
    d.rounded_rectangle([3 * s, 3 * s + dy, 29 * s, 29 * s], radius=5 * s, fill=EDGE)
    face = vgradient(24 * s, 22 * s, top, bottom)
    mask = Image.new("L", face.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, face.width - 1, face.height - 1], radius=4 * s, fill=255)
    layer.paste(face, (4 * s, 4 * s + dy), mask)
    cx, cy = 16 * s, 15 * s + dy
    if kind == "enter":
        enter(d, cx, cy, s)
    else:
        arrow(d, kind, cx, cy, s)
    return shadow(small(layer), radius=1, offset=(1, 1), alpha=100)


def keys():
    sheet = Image.new("RGBA", (SIZE * 2 * len(KEYS), SIZE), (0, 0, 0, 0))
    for k, kind in enumerate(KEYS):
        for pressed in (False, True):
            sheet.alpha_composite(cap(kind, pressed), (SIZE * (2 * k + pressed), 0))
    save_png(sheet, "ui/keys.png")
