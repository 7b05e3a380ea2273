#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws Nebokal's icon: a night sky with a ringed planet and a star, as a 256-colour image.

Writes the application icon (one 32 x 32 image with a 256-colour palette); with --png SIZE PATH, a
larger PNG of the same drawing for desktop menus; with --ico-png ICO PATH, the icon's own 32 x 32
image as a PNG; with --ico-pixels ICO PATH, the same image as a C++ header of its pixels, which the
program makes its window icon from without decoding a file. It reads only the icons it writes.
Standard library only.
"""
import math
import struct
import sys
import zlib

SKY_TOP = (10, 16, 64)
SKY_BOTTOM = (0, 0, 128)
PLANET = (230, 160, 60)
PLANET_SHADE = (170, 100, 30)
RING = (235, 235, 245)
STAR = (255, 240, 120)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def pixel(x, y, size):
    """Colour and opacity at the centre of pixel (x, y) of a size x size drawing."""
    u = (x + 0.5) / size
    v = (y + 0.5) / size
    # Rounded square background.
    r = 0.18
    dx = max(abs(u - 0.5) - (0.5 - r), 0)
    dy = max(abs(v - 0.5) - (0.5 - r), 0)
    if dx * dx + dy * dy > r * r:
        return None
    colour = mix(SKY_TOP, SKY_BOTTOM, v)
    # Star, upper right: a four-pointed sparkle.
    sx, sy = u - 0.76, v - 0.24
    if abs(sx) * abs(sy) < 0.0009 and abs(sx) + abs(sy) < 0.16:
        colour = STAR
    # Ring behind the planet (upper half), planet, ring in front (lower half).
    px, py = u - 0.44, v - 0.58
    ring = (px * math.cos(0.35) + py * math.sin(0.35)) ** 2 / 0.40 ** 2 + \
           (-px * math.sin(0.35) + py * math.cos(0.35)) ** 2 / 0.11 ** 2
    on_ring = 0.62 < ring < 1.0
    in_planet = px * px + py * py < 0.24 ** 2
    front = (-px * math.sin(0.35) + py * math.cos(0.35)) > 0
    if on_ring and not in_planet:
        colour = RING
    if in_planet:
        colour = mix(PLANET, PLANET_SHADE, min(max((px + py) / 0.34 + 0.5, 0), 1))
        if on_ring and front:
            colour = RING
    return colour


def drawing(size):
    return [[pixel(x, y, size) for x in range(size)] for y in range(size)]


def write_ico(path):
    size = 32
    rows = drawing(size)
    palette = []
    for row in rows:
        for c in row:
            if c is not None and c not in palette:
                palette.append(c)
    if len(palette) > 255:
        raise SystemExit("too many colours for a 256-colour palette")
    palette = [(0, 0, 0)] + palette
    palette += [(0, 0, 0)] * (256 - len(palette))
    index = {c: i for i, c in enumerate(palette) if i > 0}
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        xor += bytes(index[c] if c is not None else 0 for c in row)
        bits = 0
        for x, c in enumerate(row):
            if c is None:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    image = header + pal + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), 22)
    with open(path, "wb") as f:
        f.write(directory + image)


def read_ico_image(path):
    """The rows of the single 256-colour image of an icon written by write_ico, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind, count) != (0, 1, 1):
        raise SystemExit(f"{path}: not an icon with one image")
    width, height, _, _, _, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6)
    header = struct.unpack_from("<IiiHHIIiiII", data, offset)
    if (width, height, bits, header[3], header[4]) != (32, 32, 8, 1, 8):
        raise SystemExit(f"{path}: not a 32 x 32, 256-colour image")
    size = 32
    pal_at = offset + header[0]
    palette = [struct.unpack_from("<BBBB", data, pal_at + 4 * i)[2::-1] for i in range(256)]
    xor_at = pal_at + 4 * 256
    mask_at = xor_at + size * size
    rows = []
    for y in range(size):
        src = size - 1 - y  # bottom-up
        bits = struct.unpack_from(">I", data, mask_at + 4 * src)[0]
        rows.append([None if bits & (1 << (31 - x)) else tuple(palette[data[xor_at + src * size + x]])
                     for x in range(size)])
    return rows


def write_png(path, size, rows=None):
    rows = rows or drawing(size)
    raw = b"".join(b"\0" + b"".join(bytes(c) + b"\xff" if c else b"\0\0\0\0" for c in row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_pixels(path, rows):
    """A C++ header with the rows' pixels as 0xAARRGGBB values, top row first."""
    size = len(rows)
    values = [0 if c is None else 0xFF000000 | c[0] << 16 | c[1] << 8 | c[2]
              for row in rows for c in row]
    lines = [", ".join(f"0x{v:08X}" for v in values[i:i + 6]) for i in range(0, len(values), 6)]
    text = ("// The window icon's pixels, written by resources/make_icon.py from the icon:\n"
            f"// {size} x {size}, one 0xAARRGGBB value each (QImage::Format_ARGB32), top row first.\n"
            "#pragma once\n\n#include <cstdint>\n\nnamespace nebokal {\n\n"
            f"inline constexpr int kWindowIconSize = {size};\n"
            f"inline constexpr std::uint32_t kWindowIconPixels[{size} * {size}] = {{\n"
            + "".join(f"    {line},\n" for line in lines)
            + "};\n\n}  // namespace nebokal\n")
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--png":
        write_png(sys.argv[3], int(sys.argv[2]))
    elif len(sys.argv) == 4 and sys.argv[1] == "--ico-png":
        write_png(sys.argv[3], 32, read_ico_image(sys.argv[2]))
    elif len(sys.argv) == 4 and sys.argv[1] == "--ico-pixels":
        write_pixels(sys.argv[3], read_ico_image(sys.argv[2]))
    elif len(sys.argv) == 2:
        write_ico(sys.argv[1])
    else:
        raise SystemExit("usage: make_icon.py ICO | --png SIZE PNG | --ico-png ICO PNG"
                         " | --ico-pixels ICO HEADER")
