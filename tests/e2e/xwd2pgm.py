#!/usr/bin/env python3
"""Cuts a rectangle out of an X window dump as a grey PGM image: xwd2pgm.py DUMP X Y W H OUT"""
import struct
import sys


def main():
    path, x0, y0, w, h, out = sys.argv[1], *(int(v) for v in sys.argv[2:6]), sys.argv[6]
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, stride, ncolors = header[7], header[11], header[12], header[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"unsupported dump: {bits_per_pixel} bits per pixel")
    size = bits_per_pixel // 8
    start = header_size + ncolors * 12
    x0, y0 = max(0, x0), max(0, y0)
    w, h = min(w, width - x0), min(h, height - y0)
    grey = bytearray()
    for y in range(y0, y0 + h):
        row = start + y * stride
        for x in range(x0, x0 + w):
            offset = row + x * size
            v = int.from_bytes(data[offset:offset + size], "little" if byte_order == 0 else "big")
            r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
            grey.append((r * 299 + g * 587 + b * 114) // 1000)
    with open(out, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (w, h) + bytes(grey))


main()
