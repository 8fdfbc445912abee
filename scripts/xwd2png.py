#!/usr/bin/env python3
"""Writes a window dump of xwd (24 or 32 bits a pixel) as an RGB PNG.

Usage: xwd2png.py DUMP.xwd OUT.png

The standard library is enough: a PNG is zlib-compressed rows behind a few
CRC-checked chunks.
"""
import struct
import sys
import zlib


def read_dump(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _version, _format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"unsupported dump: {bits_per_pixel} bits per pixel, depth {depth}")
    start = header_size + ncolors * 12
    if len(data) < start + height * bytes_per_line:
        sys.exit(f"{path}: the dump is cut short")
    return data, start, bytes_per_line, byte_order, width, height, bits_per_pixel // 8


def rgb_rows(data, start, stride, byte_order, width, height, size):
    order = "little" if byte_order == 0 else "big"
    for y in range(height):
        row = bytearray(b"\0")  # filter type: none
        line = data[start + y * stride:start + y * stride + width * size]
        for x in range(0, width * size, size):
            value = int.from_bytes(line[x:x + size], order)
            row += bytes(((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF))
        yield bytes(row)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    dump = read_dump(sys.argv[1])
    width, height = dump[4], dump[5]
    pixels = zlib.compress(b"".join(rgb_rows(*dump)), 9)
    with open(sys.argv[2], "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", pixels))
        out.write(chunk(b"IEND", b""))


main()
