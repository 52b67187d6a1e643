#!/usr/bin/python3
"""Draws the desktop backdrop of the window into res/pc/ (the window icon beside it is drawn by
tools/content/art.py).

Needs Python 3 with Pillow (Debian: python3-pil). The images are committed, so the game does not
need this script; run it again after changing the art:  tools/make-backdrop.py [res folder]
"""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

# The view of the game: 320 by 480, centred in the 800 by 600 window.
VIEW_WIDTH, VIEW_HEIGHT = 320, 480
BEZEL = 20

NAVY = (10, 22, 48)
DEEP = (5, 11, 28)
STEEL = (78, 122, 190)
GLOW = (120, 200, 255)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def tile():
    """A seamless 64 by 64 tile: dark navy with a faint diamond lattice and a dot at each knot."""
    size = 64
    image = Image.new("RGBA", (size, size), NAVY + (255,))
    pixels = image.load()
    for y in range(size):
        for x in range(size):
            # Distance to the nearest diagonal of the lattice, periodic in both directions.
            u = (x + y) % 32
            v = (x - y) % 32
            d = min(u, 32 - u, v, 32 - v)
            shade = max(0.0, 1.0 - d / 2.5) * 0.22
            grain = ((x * 7 + y * 13) % 5) / 160.0
            pixels[x, y] = mix(NAVY, STEEL, shade + grain) + (255,)
    draw = ImageDraw.Draw(image)
    for cx, cy in ((0, 0), (32, 32), (64, 0), (0, 64), (64, 64), (32, 0), (0, 32), (64, 32), (32, 64)):
        if (cx + cy) % 64 == 0:
            draw.ellipse((cx - 2, cy - 2, cx + 2, cy + 2), fill=mix(NAVY, GLOW, 0.35) + (255,))
    return image


def background():
    """800 by 600: a soft vignette over the tiles with an opaque column behind the view."""
    width, height = 800, 600
    image = Image.new("RGBA", (width, height))
    pixels = image.load()
    column = VIEW_WIDTH + 2 * BEZEL + 80
    left = (width - column) // 2
    for y in range(height):
        for x in range(width):
            dx = (x - width / 2) / (width / 2)
            dy = (y - height * 0.45) / (height / 2)
            r = math.sqrt(dx * dx + dy * dy)
            # Lighter towards the middle, darker and more see-through at the edges.
            colour = mix((22, 44, 92), DEEP, min(1.0, r))
            alpha = int(255 * (0.35 + 0.45 * min(1.0, r)))
            inside = left <= x < left + column
            if inside:
                t = y / height
                colour = mix((16, 32, 70), (8, 16, 38), t)
                edge = min(x - left, left + column - 1 - x)
                if edge < 3:
                    colour = mix(colour, STEEL, 0.5 - edge * 0.15)
                alpha = 255
            pixels[x, y] = colour + (alpha,)
    # A shadow each side of the column.
    shadow = Image.new("L", (width, height), 0)
    ImageDraw.Draw(shadow).rectangle((left - 10, 0, left + column + 10, height), fill=160)
    shadow = shadow.filter(ImageFilter.GaussianBlur(8))
    dark = Image.new("RGBA", (width, height), DEEP + (255,))
    mask = ImageChops.subtract(shadow, Image.new("L", (width, height), 0))
    outside = Image.new("L", (width, height), 255)
    ImageDraw.Draw(outside).rectangle((left, 0, left + column - 1, height), fill=0)
    mask = ImageChops.multiply(mask, outside)
    image = Image.composite(dark, image, mask)
    return image


def ring_layer(size, radius_x, radius_y, angle, colour, width):
    layer = Image.new("RGBA", (size, size))
    draw = ImageDraw.Draw(layer)
    c = size / 2
    points = []
    steps = 360
    cos_a, sin_a = math.cos(angle), math.sin(angle)
    for i in range(steps + 1):
        t = 2 * math.pi * i / steps
        x, y = radius_x * math.cos(t), radius_y * math.sin(t)
        points.append((c + x * cos_a - y * sin_a, c + x * sin_a + y * cos_a))
    draw.line(points, fill=colour, width=width, joint="curve")
    return layer


def glow(layer, blur, strength):
    halo = layer.filter(ImageFilter.GaussianBlur(blur))
    for _ in range(strength):
        halo = Image.alpha_composite(halo, halo)
    return Image.alpha_composite(halo, layer)


def atom(size, line, intensity):
    """Three glowing orbits about a nucleus, with an electron on each orbit."""
    image = Image.new("RGBA", (size, size))
    radius = size * 0.42
    for k in range(3):
        angle = k * math.pi / 3
        ring = ring_layer(size, radius, radius * 0.36, angle, GLOW + (int(200 * intensity),), line)
        image = Image.alpha_composite(image, glow(ring, size / 64, 1))
        # An electron on the orbit.
        t = 0.9 + k * 2.1
        ex, ey = radius * math.cos(t), radius * 0.36 * math.sin(t)
        px = size / 2 + ex * math.cos(angle) - ey * math.sin(angle)
        py = size / 2 + ex * math.sin(angle) + ey * math.cos(angle)
        dot = Image.new("RGBA", (size, size))
        r = size / 40
        ImageDraw.Draw(dot).ellipse((px - r, py - r, px + r, py + r), fill=(230, 248, 255, int(255 * intensity)))
        image = Image.alpha_composite(image, glow(dot, size / 50, 2))
    nucleus = Image.new("RGBA", (size, size))
    r = size / 14
    ImageDraw.Draw(nucleus).ellipse(
        (size / 2 - r, size / 2 - r, size / 2 + r, size / 2 + r), fill=(255, 214, 120, int(255 * intensity)))
    image = Image.alpha_composite(image, glow(nucleus, size / 24, 2))
    # An outer ring holds the picture together.
    outer = ring_layer(size, size * 0.47, size * 0.47, 0, STEEL + (int(120 * intensity),), max(1, line // 2))
    return Image.alpha_composite(image, glow(outer, size / 80, 1))


def frame():
    """A bevelled bezel whose opening is exactly the view."""
    width, height = VIEW_WIDTH + 2 * BEZEL, VIEW_HEIGHT + 2 * BEZEL
    image = Image.new("RGBA", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            edge = min(x, y, width - 1 - x, height - 1 - y)
            if edge >= BEZEL:
                continue
            # Lit from the top left: each side of the bevel has its own shade.
            sides = {x: 0.62, y: 0.8, width - 1 - x: 0.28, height - 1 - y: 0.12}
            lit = sides[edge]
            t = edge / (BEZEL - 1)
            base = mix((34, 56, 100), (110, 150, 214), lit * (0.75 + 0.25 * math.sin(t * math.pi)))
            if edge <= 1:
                base = mix(base, DEEP, 0.6)
            if edge >= BEZEL - 2:
                base = mix(base, GLOW, 0.6)
            pixels[x, y] = base + (255,)
    # Rivets in the corners.
    draw = ImageDraw.Draw(image)
    for cx, cy in ((BEZEL // 2, BEZEL // 2), (width - BEZEL // 2 - 1, BEZEL // 2),
                   (BEZEL // 2, height - BEZEL // 2 - 1), (width - BEZEL // 2 - 1, height - BEZEL // 2 - 1)):
        draw.ellipse((cx - 3, cy - 3, cx + 3, cy + 3), fill=(190, 215, 245, 255), outline=DEEP + (255,))
    return image


def cursor():
    """32 by 32 with the arrow's tip at the centre: the frame draws the image centred on the pointer."""
    size = 32
    scale = 4
    big = Image.new("RGBA", (size * scale, size * scale))
    draw = ImageDraw.Draw(big)
    tip = (16 * scale, 16 * scale)
    arrow = [(0, 0), (0, 14), (3.5, 10.5), (6, 15.5), (8, 14.5), (5.8, 9.8), (10.5, 9.8)]
    points = [(tip[0] + x * scale, tip[1] + y * scale) for x, y in arrow]
    shadow = [(x + scale, y + scale) for x, y in points]
    draw.polygon(shadow, fill=(0, 0, 0, 110))
    draw.polygon(points, fill=(255, 255, 255, 255), outline=(10, 20, 40, 255))
    draw.line(points + [points[0]], fill=(10, 20, 40, 255), width=scale)
    return big.resize((size, size), Image.LANCZOS)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    folder = os.path.join(root, "pc")
    os.makedirs(folder, exist_ok=True)
    images = {
        "tile.png": tile(),
        "background.png": background(),
        "atomic-circle-smal.png": atom(256, 3, 0.9),
        "atomic-circle-big.png": atom(512, 4, 0.55),
        "frame.png": frame(),
        "cursor.png": cursor(),
    }
    for name, image in images.items():
        image.save(os.path.join(folder, name), optimize=True)
        print(name, image.size)


if __name__ == "__main__":
    main()
