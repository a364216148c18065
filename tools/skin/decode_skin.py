#!/usr/bin/env python3
"""Decodes one skin PNG into the pixel file the executable carries in its place.

    python3 tools/skin/decode_skin.py IN.png OUT.pixels

The build runs this for every skin image, so the program shows its first window without loading
an image codec: the PNGs in resources/images stay the source, the executable holds their pixels.

Output, all integers little-endian:
    uint32 width, uint32 height, uint32 bytes per pixel (3 or 4)
    then the rows top to bottom, each width x bytes per pixel, no padding: B, G, R and, for four
    bytes, straight (not pre-multiplied) alpha.

Opaque true-colour images keep three bytes and the others get alpha, which is the form GDI+ gives
the same PNGs (24-bit RGB and 32-bit ARGB), so the skin draws the same pixels either way.
Needs only the Python 3 standard library; reads the 8-bit, non-interlaced PNGs the skin generator
writes (palette with or without a transparency table, RGB, RGBA) and refuses anything else.
"""

import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 3: 1, 6: 4}


def chunks(data):
    if data[:8] != SIGNATURE:
        raise ValueError("not a PNG file")
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def unfilter(raw, width, height, channels):
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, upper_left)) & 0xFF
            elif kind != 0:
                raise ValueError("unknown filter type %d" % kind)
        rows.append(line)
        previous = line
    return rows


def decode(data):
    """Returns width, height, the colour type and the pixels as rows of (r, g, b, a) tuples."""
    header = None
    palette = []
    transparency = b""
    compressed = bytearray()
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0 or (transparency and colour != 3):
        raise ValueError("only 8-bit non-interlaced PNGs are read (depth %d, colour type %d)" % (depth, colour))
    channels = CHANNELS[colour]
    rows = unfilter(zlib.decompress(bytes(compressed)), width, height, channels)

    def pixel(line, x):
        p = line[x * channels:(x + 1) * channels]
        if colour == 3:
            alpha = transparency[p[0]] if p[0] < len(transparency) else 255
            return palette[p[0]] + (alpha,)
        if colour == 2:
            return tuple(p) + (255,)
        return tuple(p)

    return width, height, colour, [[pixel(line, x) for x in range(width)] for line in rows]


def main(source, target):
    with open(source, "rb") as f:
        width, height, colour, rows = decode(f.read())
    opaque = colour == 2
    out = bytearray(struct.pack("<III", width, height, 3 if opaque else 4))
    for line in rows:
        for r, g, b, a in line:
            out += bytes((b, g, r)) if opaque else bytes((b, g, r, a))
    with open(target, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
