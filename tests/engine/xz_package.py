#!/usr/bin/env python3
"""An independent packer for tests: writes the installer's package format with the xz
command's raw LZMA1 encoder (not the project's tools/pack, not Python's lzma module).

    xz_package.py TREE OUT

Records follow a plain sorted walk of TREE; no file has to come first.
"""
import os
import struct
import subprocess
import sys

XZ = ["xz", "--format=raw", "--lzma1=preset=6,lc=3,lp=0,pb=2,dict=16MiB", "-c"]
PROPERTIES = bytes([(2 * 5 + 0) * 9 + 3]) + struct.pack("<I", 16 * 1024 * 1024)


def records(tree):
    stream = bytearray()
    for folder, subfolders, files in os.walk(tree):
        subfolders.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, tree).replace(os.sep, "\\").encode("ascii")
            with open(path, "rb") as f:
                data = f.read()
            stream += struct.pack("<HHI", len(relative), 24, len(data)) + relative + data
    return bytes(stream)


def package(tree):
    stream = records(tree)
    compressed = subprocess.run(XZ, input=stream, stdout=subprocess.PIPE, check=True).stdout
    return struct.pack("<I", len(stream)) + PROPERTIES + compressed


if __name__ == "__main__":
    tree, out = sys.argv[1], sys.argv[2]
    with open(out, "wb") as f:
        f.write(package(tree))
