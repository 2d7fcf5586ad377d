#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon: a torus in the program's own warm (front) and
cool (back) shades, its facets painted from the farthest to the nearest, on
a transparent ground. `draw-icon.py` writes desktop/icons/tessaline.svg,
`draw-icon.py SIZE` the same drawing as desktop/icons/tessaline-SIZE.png,
each pixel the mean of 4 x 4 samples, its alpha the part of them covered.
Run from the top folder; the files it writes are kept in the repository."""
import math
import struct
import sys
import zlib

RINGS, TUBES = 36, 18      # facets around the ring and around the tube
RING, TUBE = 2.0, 0.85     # the torus' radii
ALFA, BETA = math.radians(30), math.radians(55)  # the view's angles
LIGHT = (-0.45, 0.35, 0.82)                       # towards the light, unit
FRONT, BACK = (255, 188, 112), (143, 235, 255)    # the program's palettes
SIZE, MARGIN = 256, 8


def point(u, v):
    r = RING + TUBE * math.cos(v)
    return (r * math.cos(u), r * math.sin(u), TUBE * math.sin(v))


def view(p):
    """The point in view coordinates: x right, y up, z towards the eye."""
    x, y, z = p
    x, y = x * math.cos(ALFA) - y * math.sin(ALFA), x * math.sin(ALFA) + y * math.cos(ALFA)
    y, z = y * math.cos(BETA) - z * math.sin(BETA), y * math.sin(BETA) + z * math.cos(BETA)
    return (x, z, y)


def sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def facets():
    for i in range(RINGS):
        for j in range(TUBES):
            u0, u1 = 2 * math.pi * i / RINGS, 2 * math.pi * (i + 1) / RINGS
            v0, v1 = 2 * math.pi * j / TUBES, 2 * math.pi * (j + 1) / TUBES
            corners = [view(point(u, v)) for u, v in ((u0, v0), (u1, v0), (u1, v1), (u0, v1))]
            normal = cross(sub(corners[1], corners[0]), sub(corners[3], corners[0]))
            length = math.sqrt(sum(c * c for c in normal)) or 1
            normal = tuple(c / length for c in normal)
            depth = sum(c[2] for c in corners) / 4
            yield depth, corners, normal


def colour(normal):
    palette = FRONT if normal[2] < 0 else BACK  # the outside faces the eye
    shade = abs(sum(n * l for n, l in zip(normal, LIGHT)))
    shade = 0.25 + 0.75 * shade
    return tuple(int(c * shade) for c in palette)


def drawing(size):
    """The facets, far first, each as its corners in pixels of a size x size
    picture and its colour."""
    drawn = sorted(facets(), key=lambda f: f[0])
    extent = max(max(abs(c[0]), abs(c[1])) for _, cs, _ in drawn for c in cs)
    scale = (size / 2 - MARGIN * size / SIZE) / extent
    return [([(size / 2 + x * scale, size / 2 - y * scale) for x, y, _ in corners],
             colour(normal)) for _, corners, normal in drawn]


def svg():
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
           f'viewBox="0 0 {SIZE} {SIZE}">',
           '<title>Tessaline</title>',
           '<g stroke-linejoin="round" stroke-width="0.6">']
    for corners, rgb in drawing(SIZE):
        points = " ".join(f"{x:.1f},{y:.1f}" for x, y in corners)
        fill = "#%02x%02x%02x" % rgb
        out.append(f'<polygon points="{points}" fill="{fill}" stroke="{fill}"/>')
    out += ["</g>", "</svg>"]
    return "\n".join(out) + "\n"


def png(size, samples=4):
    """The drawing as an RGBA PNG: each facet paints the samples whose
    centres it covers over the farther ones."""
    side = size * samples
    painted = [None] * (side * side)
    for corners, rgb in drawing(side):
        edges = list(zip(corners, corners[1:] + corners[:1]))
        top = max(0, math.floor(min(y for _, y in corners)))
        bottom = min(side - 1, math.ceil(max(y for _, y in corners)))
        for row in range(top, bottom + 1):
            y = row + 0.5
            crossings = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                               for (x0, y0), (x1, y1) in edges if (y0 <= y) != (y1 <= y))
            for left, right in zip(crossings[::2], crossings[1::2]):
                for column in range(max(0, math.ceil(left - 0.5)),
                                    min(side, math.ceil(right - 0.5))):
                    painted[row * side + column] = rgb
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # no filter
        for x in range(size):
            block = [painted[(y * samples + j) * side + x * samples + i]
                     for j in range(samples) for i in range(samples)]
            covered = [c for c in block if c]
            if not covered:
                rows += b"\0\0\0\0"
                continue
            mean = [round(sum(c[k] for c in covered) / len(covered)) for k in range(3)]
            rows += bytes(mean + [round(255 * len(covered) / len(block))])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


if len(sys.argv) == 1:
    with open("desktop/icons/tessaline.svg", "w") as out:
        out.write(svg())
else:
    size = int(sys.argv[1])
    with open(f"desktop/icons/tessaline-{size}.png", "wb") as out:
        out.write(png(size))
