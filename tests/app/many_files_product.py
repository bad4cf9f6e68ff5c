#!/usr/bin/env python3
"""Lays out the demo product with many small files added, so that an installer carrying its
package spends seconds in step 0 creating them, from a package of under a megabyte.

    many_files_product.py DEMO_TREE OUT_TREE

The added files are "App\\partsNN\\partNNNN.bin", FOLDERS folders of FILES_PER_FOLDER files,
each of FILE_SIZE seeded pseudo-random bytes, the same on every build.
"""
import os
import random
import shutil
import sys

FOLDERS = 20
FILES_PER_FOLDER = 500
FILE_SIZE = 64
SEED = 20261212


def main(argv):
    if len(argv) != 3:
        print("usage: many_files_product.py DEMO_TREE OUT_TREE", file=sys.stderr)
        return 2
    demo, out = argv[1], argv[2]
    shutil.rmtree(out, ignore_errors=True)
    shutil.copytree(demo, out)
    generator = random.Random(SEED)
    for folder in range(FOLDERS):
        parts = os.path.join(out, "App", f"parts{folder:02d}")
        os.makedirs(parts)
        for number in range(FILES_PER_FOLDER):
            with open(os.path.join(parts, f"part{number:04d}.bin"), "wb") as f:
                f.write(generator.randbytes(FILE_SIZE))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
