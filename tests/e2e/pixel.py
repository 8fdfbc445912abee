#!/usr/bin/env python3
"""Prints the colour (RRGGBB) of pixels in an X window dump: pixel.py DUMP X,Y [X,Y ...]"""
import struct
import sys


def read_dump(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _version, _format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"unsupported dump: {bits_per_pixel} bits per pixel, depth {depth}")
    pixels = header_size + ncolors * 12
    return data, pixels, bytes_per_line, byte_order, width, height, bits_per_pixel // 8


def main():
    data, start, stride, byte_order, width, height, size = read_dump(sys.argv[1])
    for point in sys.argv[2:]:
        x, y = (int(v) for v in point.split(","))
        if not (0 <= x < width and 0 <= y < height):
            sys.exit(f"point {x},{y} outside the {width}x{height} dump")
        offset = start + y * stride + x * size
        value = int.from_bytes(data[offset:offset + size], "little" if byte_order == 0 else "big")
        print(f"{value & 0xFFFFFF:06X}")


main()
