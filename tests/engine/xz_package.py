#!/usr/bin/env python3
"""An independent packer for tests: writes the installer's package format with the xz
command's raw LZMA1 encoder (not the project's tools/pack, not Python's lzma module).

    xz_package.py [--preset N] TREE OUT

Records follow a plain sorted walk of TREE; no file has to come first. The encoder preset is
6 unless given (0 is the fastest, for large fixtures).
"""
import os
import struct
import subprocess
import sys

def xz_command(preset):
    return ["xz", "--format=raw", f"--lzma1=preset={preset},lc=3,lp=0,pb=2,dict=16MiB", "-c"]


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


def package(tree, preset=6):
    stream = records(tree)
    compressed = subprocess.run(xz_command(preset), input=stream, stdout=subprocess.PIPE, check=True).stdout
    return struct.pack("<I", len(stream)) + PROPERTIES + compressed


if __name__ == "__main__":
    arguments = sys.argv[1:]
    preset = 6
    if arguments[0] == "--preset":
        preset, arguments = int(arguments[1]), arguments[2:]
    tree, out = arguments
    with open(out, "wb") as f:
        f.write(package(tree, preset))
