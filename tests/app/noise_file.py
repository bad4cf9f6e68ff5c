#!/usr/bin/env python3
"""Writes bytes that do not compress, the same ones on every run and machine.

    noise_file.py OUT SIZE
"""
import random
import sys

if __name__ == "__main__":
    out, size = sys.argv[1], int(sys.argv[2])
    with open(out, "wb") as f:
        f.write(random.Random(size).randbytes(size))
