#!/usr/bin/env python3
"""Draws the program's icon (src/app/trawlex.ico): an orange fish on a blue disc,
at 16, 32 and 48 pixels, 32-bit with alpha. Run it again after changing the
drawing; the resulting file is checked in."""
import math
import struct
import sys


def pixel(u, v):
    """Colour (r, g, b, a) at (u, v) in the unit square, y downwards."""
    dx, dy = u - 0.5, v - 0.5
    r = math.hypot(dx, dy)
    if r > 0.49:
        return (0, 0, 0, 0)
    if r > 0.44:
        return (20, 50, 110, 255)  # rim
    # fish body: an ellipse, tail: a triangle to its right
    bx, by = (u - 0.45) / 0.27, (v - 0.5) / 0.15
    if bx * bx + by * by <= 1.0:
        if math.hypot(u - 0.30, v - 0.46) < 0.035:
            return (20, 20, 20, 255)  # eye
        return (250, 150, 30, 255)
    if 0.68 <= u <= 0.86 and abs(v - 0.5) <= (u - 0.68) * 0.9:
        return (240, 120, 20, 255)
    # waves below the fish
    if v > 0.72 and abs(math.sin(u * 18.0) * 0.03 + 0.78 - v) < 0.025:
        return (200, 230, 255, 255)
    shade = int(150 + 60 * (0.5 - v))
    return (40, shade, 210, 255)


def image(size):
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up, as bitmaps are stored
        row = b""
        for x in range(size):
            # 4 x 4 samples per pixel for smooth edges
            acc = [0, 0, 0, 0]
            for sy in range(4):
                for sx in range(4):
                    c = pixel((x + (sx + 0.5) / 4) / size, (y + (sy + 0.5) / 4) / size)
                    for i in range(4):
                        acc[i] += c[i] * (c[3] / 255 if i < 3 else 1)
            a = acc[3] / 16
            rgb = [int(acc[i] / acc[3] * 255) if acc[3] else 0 for i in range(3)]
            row += bytes((rgb[2], rgb[1], rgb[0], int(a)))
        rows.append(row)
    pixels = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return header + pixels + b"\0" * (mask_row * size)


def main(path):
    sizes = [16, 32, 48]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/app/trawlex.ico")
