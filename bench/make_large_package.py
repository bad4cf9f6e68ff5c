#!/usr/bin/env python3
"""Writes the benchmark's large product as a package straight away: three files of 1.2 GB
that compress well (a repeating pattern with a counter), plus the main executable, 3.6 GB
decoded, in the package format tools/pack writes (9-byte header, raw LZMA1 stream, lc 3,
lp 0, pb 2, 16 MiB dictionary), without laying the tree out on disk.

    make_large_package.py OUT_PACKAGE
"""
import lzma
import struct
import sys

FILE_SIZE = 1_200_000_000
FILES = ["App\\VyrBrowserC.exe"] + [f"App\\data\\part{i}.bin" for i in range(3)]
CHUNK = 4 * 1024 * 1024
FILTERS = [{"id": lzma.FILTER_LZMA1, "dict_size": 16 * 1024 * 1024, "lc": 3, "lp": 0, "pb": 2,
            "mode": lzma.MODE_FAST, "nice_len": 273, "mf": lzma.MF_HC4}]


def record_header(name, size):
    return struct.pack("<HHI", len(name), 24, size) + name.encode("ascii")


def chunks(index, size):
    """`size` bytes of a repeating pattern that changes every 4 MiB."""
    for offset in range(0, size, CHUNK):
        length = min(CHUNK, size - offset)
        seed = f"part {index} block {offset // CHUNK:08d} ".encode() * 8
        yield (seed * (length // len(seed) + 1))[:length]


def main(out):
    sizes = [65536] + [FILE_SIZE] * 3
    unpacked = sum(len(record_header(n, s)) + s for n, s in zip(FILES, sizes))
    assert unpacked < 1 << 32
    compressor = lzma.LZMACompressor(format=lzma.FORMAT_RAW, filters=FILTERS)
    with open(out, "wb") as f:
        f.write(struct.pack("<I", unpacked) + bytes([0x5D]) + struct.pack("<I", 16 * 1024 * 1024))
        for index, (name, size) in enumerate(zip(FILES, sizes)):
            f.write(compressor.compress(record_header(name, size)))
            for chunk in chunks(index, size):
                f.write(compressor.compress(chunk))
        f.write(compressor.flush())


if __name__ == "__main__":
    main(sys.argv[1])
