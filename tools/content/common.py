"""Shared helpers of the content generators: paths, the map file writer and drawing aids."""

import os
import struct

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SRC = os.path.join(ROOT, "res-src")
RES = os.environ.get("CONTENT_RES", os.path.join(ROOT, "res"))

MAP_BYTES = 4096
SS = 4  # supersampling factor of the vector drawings


def out(rel):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def save_png(image, rel):
    image.save(out(rel), optimize=True)


def write_map(rel, records, animations):
    """Writes a 4096-byte map: records are (x, y, w, h); animations are lists of steps, a step
    is (duration in 50 ms units, [(frame, dx, dy), ...])."""
    values = [len(records)]
    for x, y, w, h in records:
        values += [0, x, y, w, h]
    values.append(len(animations))
    for steps in animations:
        values.append(len(steps))
        for duration, parts in steps:
            values += [duration, len(parts)]
            for frame, dx, dy in parts:
                values += [frame, dx, dy]
    if len(values) > MAP_BYTES // 2:
        raise ValueError("%s: %d values do not fit a map" % (rel, len(values)))
    data = b"".join(struct.pack("<h", v) for v in values)
    data += b"\0" * (MAP_BYTES - len(data))
    with open(out(rel), "wb") as f:
        f.write(data)


def frame_map(rel, records, offsets=None):
    """A map for frame drawing at offsets: animation 0, step 0, one part per frame in reverse."""
    offsets = offsets or [(0, 0)] * len(records)
    parts = [(k, offsets[k][0], offsets[k][1]) for k in reversed(range(len(records)))]
    write_map(rel, records, [[(1, parts)]])


def sprite_map(rel, records, offsets=None):
    """A map for the sprite blit: animation 0 holds one one-part step per frame."""
    offsets = offsets or [(0, 0)] * len(records)
    steps = [(1, [(k, offsets[k][0], offsets[k][1])]) for k in range(len(records))]
    write_map(rel, records, [steps])


def hexrgb(value, alpha=255):
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, alpha)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def big(w, h, fill=(0, 0, 0, 0)):
    """A supersampled canvas and its drawer."""
    image = Image.new("RGBA", (w * SS, h * SS), fill)
    return image, ImageDraw.Draw(image)


def small(image):
    """Scales a supersampled canvas down to its final size."""
    w, h = image.size
    return image.resize((w // SS, h // SS), Image.LANCZOS)


def shadow(image, radius=2, offset=(0, 2), alpha=110):
    """The image with a soft drop shadow under it (same size)."""
    a = image.getchannel("A").point(lambda v: v * alpha // 255)
    sh = Image.new("RGBA", image.size, (0, 0, 20, 0))
    sh.putalpha(a)
    sh = sh.filter(ImageFilter.GaussianBlur(radius))
    base = Image.new("RGBA", image.size, (0, 0, 0, 0))
    base.alpha_composite(sh, offset)
    base.alpha_composite(image)
    return base


def vgradient(w, h, top, bottom):
    image = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(image)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=mix(top, bottom, y / max(1, h - 1)))
    return image
