"""Writes 8-bit RGB or RGBA PNG files with the standard library only."""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, rows, alpha=False):
    """rows: height lists of width (r, g, b) or (r, g, b, a) tuples, top row first."""
    channels = 4 if alpha else 3
    raw = bytearray()
    for row in rows:
        if len(row) != width:
            raise ValueError("row of %d pixels in a %d-pixel image" % (len(row), width))
        raw.append(0)  # filter: none
        for pixel in row:
            raw.extend(pixel[:channels])
    if len(raw) != height * (1 + width * channels):
        raise ValueError("wrong number of rows")
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", header))
        f.write(_chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(_chunk(b"IEND", b""))
