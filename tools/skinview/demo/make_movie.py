#!/usr/bin/env python3
"""Writes demo.swf next to this script: a movie header of our own and nothing else (zlib
compressed, 400 x 240 pixels, 12 frames a second, 120 frames), enough for the movie
stand-in to keep a timeline."""
import os
import struct
import zlib


def rect(nbits, values):
    bits = format(nbits, "05b") + "".join(format(v & ((1 << nbits) - 1), "0%db" % nbits) for v in values)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def main():
    body = rect(15, [0, 400 * 20, 0, 240 * 20]) + struct.pack("<HH", 12 * 256, 120)
    body += b"\x40\x00"  # an end tag: the movie shows nothing of its own
    data = b"CWS" + bytes([10]) + struct.pack("<I", 8 + len(body)) + zlib.compress(body, 9)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "demo.swf")
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
