#!/usr/bin/env python3
"""Draws the game's icon: an SVG and 64, 128 and 256 pixel PNGs of the same shapes.

    python3 scripts/make_icons.py [FOLDER]    (default: packaging/icons)

A flying car with spread wings over a night skyline, on a rounded sky-blue tile. The shapes are
listed once and both written as SVG and rasterised (4 x 4 samples a pixel) with the standard
library only.
"""
import sys
from pathlib import Path

from make_promo_images import mix, png

SKY_TOP, SKY_BOTTOM = (90, 170, 250), (25, 45, 120)
TILE_RADIUS = 0.18

# Shapes in a unit square, drawn in order: ("rect", x, y, w, h, corner, colour) and
# ("circle", cx, cy, r, colour).
SHAPES = [
    ("rect", 0.10, 0.66, 0.14, 0.34, 0.0, (22, 26, 44)),
    ("rect", 0.27, 0.58, 0.12, 0.42, 0.0, (30, 34, 56)),
    ("rect", 0.62, 0.62, 0.13, 0.38, 0.0, (30, 34, 56)),
    ("rect", 0.78, 0.54, 0.12, 0.46, 0.0, (22, 26, 44)),
    ("rect", 0.08, 0.40, 0.84, 0.07, 0.035, (245, 245, 250)),
    ("rect", 0.26, 0.33, 0.48, 0.20, 0.08, (215, 45, 40)),
    ("rect", 0.36, 0.25, 0.28, 0.12, 0.05, (240, 90, 70)),
    ("rect", 0.39, 0.27, 0.22, 0.07, 0.03, (170, 220, 250)),
    ("circle", 0.35, 0.55, 0.055, (20, 20, 24)),
    ("circle", 0.65, 0.55, 0.055, (20, 20, 24)),
    ("circle", 0.30, 0.42, 0.025, (255, 220, 90)),
    ("circle", 0.70, 0.42, 0.025, (255, 220, 90)),
]


def inside_rect(x, y, rx, ry, w, h, r):
    if not (rx <= x <= rx + w and ry <= y <= ry + h):
        return False
    cx = min(max(x, rx + r), rx + w - r)
    cy = min(max(y, ry + r), ry + h - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y):
    """The colour of a point of the unit square, or None outside the tile."""
    if not inside_rect(x, y, 0, 0, 1, 1, TILE_RADIUS):
        return None
    colour = mix(SKY_TOP, SKY_BOTTOM, y)
    for shape in SHAPES:
        if shape[0] == "rect" and inside_rect(x, y, *shape[1:6]):
            colour = shape[6]
        elif shape[0] == "circle" and (x - shape[1]) ** 2 + (y - shape[2]) ** 2 <= shape[3] ** 2:
            colour = shape[4]
    return colour


def raster(size, samples=4):
    def pixel(px, py):
        total, hits = [0, 0, 0], 0
        for sy in range(samples):
            for sx in range(samples):
                c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                if c is not None:
                    hits += 1
                    total = [t + v for t, v in zip(total, c)]
        if hits == 0:
            return (0, 0, 0, 0)
        return tuple(t // hits for t in total) + (255 * hits // (samples * samples),)
    return png(size, size, pixel, alpha=True)


def svg():
    def hexc(c):
        return "#%02x%02x%02x" % c
    s = 256
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{hexc(SKY_TOP)}"/>'
        f'<stop offset="1" stop-color="{hexc(SKY_BOTTOM)}"/></linearGradient>'
        '<clipPath id="tile">'
        f'<rect width="256" height="256" rx="{TILE_RADIUS * s:g}"/></clipPath></defs>',
        '<g clip-path="url(#tile)">',
        '<rect width="256" height="256" fill="url(#sky)"/>',
    ]
    for shape in SHAPES:
        if shape[0] == "rect":
            _, x, y, w, h, r, c = shape
            parts.append(f'<rect x="{x * s:g}" y="{y * s:g}" width="{w * s:g}" height="{h * s:g}" '
                         f'rx="{r * s:g}" fill="{hexc(c)}"/>')
        else:
            _, x, y, r, c = shape
            parts.append(f'<circle cx="{x * s:g}" cy="{y * s:g}" r="{r * s:g}" fill="{hexc(c)}"/>')
    parts += ["</g>", "</svg>", ""]
    return "\n".join(parts)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "packaging/icons")
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "skycar.svg").write_text(svg())
    for size in (64, 128, 256):
        data = raster(size)
        (folder / f"skycar-{size}.png").write_bytes(data)
        print(f"{folder / f'skycar-{size}.png'}: {len(data)} bytes")


if __name__ == "__main__":
    main()
