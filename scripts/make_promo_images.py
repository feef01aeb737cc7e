#!/usr/bin/env python3
"""Draws the sample cross-promotion pictures: three game icons and two promotion images.

    python3 scripts/make_promo_images.py [FOLDER]    (default: content/promo)

Plain PNG files written with the standard library only, so the sample content can be made
again anywhere. Each picture is flat colours and simple shapes and stays a few kilobytes.
"""
import struct
import sys
import zlib
from pathlib import Path


def png(width, height, pixel, alpha=False):
    """PNG bytes of an RGB picture; pixel(x, y) gives (r, g, b), or (r, g, b, a) with alpha."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def icon(background, accent):
    """A 128 x 128 badge: a disc crossed by a wing-like bar on a flat background."""
    def pixel(x, y):
        dx, dy = x - 64, y - 64
        if abs(dy + dx // 3) < 9 and abs(dx) < 52:
            return (250, 250, 250)
        if dx * dx + dy * dy < 40 * 40:
            return accent
        return background
    return png(128, 128, pixel)


def promotion(top, bottom, band):
    """A 720 x 405 poster: a sky gradient, a skyline of blocks and a bright band."""
    def pixel(x, y):
        if 300 <= y < 340:
            return band if (x // 40) % 2 == 0 else mix(band, (255, 255, 255), 0.4)
        building = 150 + (x // 60 * 37 % 5) * 25
        if y >= building and (x // 60) % 2 == 0:
            return (30, 34, 48)
        return mix(top, bottom, y / 404)
    return png(720, 405, pixel)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "content/promo")
    folder.mkdir(parents=True, exist_ok=True)
    pictures = {
        "icon1.png": icon((200, 60, 40), (255, 170, 60)),
        "icon2.png": icon((40, 120, 200), (120, 210, 255)),
        "icon3.png": icon((60, 150, 70), (190, 240, 110)),
        "promotion1.png": promotion((250, 150, 60), (120, 40, 90), (255, 210, 40)),
        "promotion2.png": promotion((60, 140, 230), (20, 30, 80), (80, 230, 160)),
    }
    for name, data in pictures.items():
        (folder / name).write_bytes(data)
        print(f"{folder / name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
