"""tools/pack streams without changing a byte: the package of a known tree is the one the
packer wrote before it streamed (committed), and a tree of files larger than the packer's
chunks gives the bytes of a one-shot compression of its records; both end with the check
value of the bytes before it. --list reads a package's
records back; the progress line shows on a terminal only, the closing line always.

    pack_stream_test.py SOURCE_DIR BUILD_DIR
"""
import lzma
import os
import pty
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR, BUILD_DIR = sys.argv[1], sys.argv[2]
PACK = os.path.join(SOURCE_DIR, "tools", "pack")
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import known_tree  # noqa: E402
from packing.package_check import check_value, trailer  # noqa: E402
from packing.package_writer import CHUNK_SIZE, PackError, write_package  # noqa: E402
from packing.tree_scan import TreeFile  # noqa: E402

SUMMARY = re.compile(r"^pack: .* -> .*: (\d+) files, ([\d,]+) bytes in, ([\d,]+) bytes packed \(\d+\.\d%\), "
                     r"\d+\.\d s$")


def run_pack(*arguments, **kwargs):
    return subprocess.run([PACK, *arguments], capture_output=True, text=True, timeout=300, **kwargs)


def one_shot_package(files):
    """The package as the packer made it before it streamed: every record in one buffer,
    compressed in one call."""
    stream = b"".join(struct.pack("<HHI", len(name), 24, len(data)) + name + data for name, data in files)
    filters = [{"id": lzma.FILTER_LZMA1, "preset": 6, "lc": 3, "lp": 0, "pb": 2, "dict_size": 1 << 24}]
    return with_trailer(struct.pack("<I", len(stream)) + bytes([0x5D, 0, 0, 0, 1])
                        + lzma.compress(stream, format=lzma.FORMAT_RAW, filters=filters))


def with_trailer(package):
    return package + trailer(check_value(package))


class Streaming(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="pack-stream-test-", dir=BUILD_DIR)
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.tree = os.path.join(self.work, "tree")

    def test_the_known_tree_packs_to_the_package_made_before_streaming(self):
        known_tree.write_tree(self.tree, known_tree.known_files())
        package = os.path.join(self.work, "known.pkg")
        result = run_pack("--codepage", known_tree.KNOWN_CODEPAGE, self.tree, package)
        self.assertEqual(0, result.returncode, result.stderr)
        with open(package, "rb") as made, open(known_tree.KNOWN_PACKAGE, "rb") as known:
            self.assertEqual(with_trailer(known.read()), made.read())

    def test_files_larger_than_a_chunk_give_the_one_shot_bytes(self):
        rng = random.Random(18)
        files = [
            ("App\\VyrBrowserC.exe", b"MZ" + bytes(rng.randrange(256) for _ in range(CHUNK_SIZE + 4321))),
            ("App\\core.dll", b"".join(b"code %d\n" % (i % 5000) for i in range(3 * CHUNK_SIZE // 8))),
            ("App\\exactly-one-chunk.pak", bytes(rng.randrange(4) for _ in range(CHUNK_SIZE))),
            ("App\\empty", b""),
            *((f"User Data\\Default\\f{i:03}", b"%d" % i * i) for i in range(200)),
        ]
        for name, data in files:
            known_tree.write_tree(self.tree, {name.replace("\\", "/"): data})
        package = os.path.join(self.work, "big.pkg")
        result = run_pack(self.tree, package)
        self.assertEqual(0, result.returncode, result.stderr)
        order = [files[0]] + sorted(files[1:], key=lambda f: (f[0].startswith("User"), f[0]))
        with open(package, "rb") as f:
            self.assertEqual(one_shot_package([(n.encode("ascii"), d) for n, d in order]), f.read())

    def test_a_file_that_changes_size_leaves_no_package(self):
        path = os.path.join(self.work, "grew.dat")
        with open(path, "wb") as f:
            f.write(b"twelve bytes")
        out = os.path.join(self.work, "grew.pkg")
        for size in (10, 14):
            with self.subTest(size=size):
                with self.assertRaisesRegex(PackError, "App\\\\grew.dat: changed size"):
                    write_package([TreeFile("App\\grew.dat", path, size)], out, "ascii")
                self.assertEqual(["grew.dat"], os.listdir(self.work))


class Listing(unittest.TestCase):
    def test_list_prints_each_record_of_the_known_package(self):
        result = run_pack("--codepage", known_tree.KNOWN_CODEPAGE, "--list", known_tree.KNOWN_PACKAGE)
        self.assertEqual(0, result.returncode, result.stderr)
        self.assertEqual(["       8,002  App\\VyrBrowserC.exe",
                          "         702  App\\VyrBrowserCUninstall.exe",
                          "       6,980  App\\locales\\zh-CN.pak",
                          "           3  App\\乗\\表.txt",
                          "           0  User Data\\First Run",
                          "          26  User Data\\Default\\Preferences",
                          "6 records, 15,713 bytes"], result.stdout.splitlines())

    def test_list_refuses_a_broken_package(self):
        with open(known_tree.KNOWN_PACKAGE, "rb") as f:
            known = f.read()
        work = tempfile.mkdtemp(prefix="pack-list-test-", dir=BUILD_DIR)
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        cases = [("header only", known[:9], "ends"),
                 ("shorter than a header", known[:5], "shorter than its 9-byte header"),
                 ("truncated stream", known[:len(known) // 2], "ends inside record"),
                 ("bad property byte", known[:4] + b"\xff" + known[5:], "property byte"),
                 ("missing", None, "No such file")]
        for row, (case, data, words) in enumerate(cases):
            with self.subTest(row=row, case=case):
                package = os.path.join(work, f"case{row}.pkg")
                if data is not None:
                    with open(package, "wb") as f:
                        f.write(data)
                result = run_pack("--list", package)
                self.assertEqual(1, result.returncode, result.stdout)
                self.assertIn(words, result.stderr)


class Progress(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="pack-progress-test-", dir=BUILD_DIR)
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.tree = os.path.join(self.work, "tree")
        known_tree.write_tree(self.tree, known_tree.known_files())
        self.package = os.path.join(self.work, "p.pkg")

    def test_off_a_terminal_only_the_closing_line(self):
        result = run_pack("--codepage", "cp936", self.tree, self.package)
        self.assertEqual(0, result.returncode, result.stderr)
        self.assertEqual(["pack: note: names are written in code page 936 and read correctly only on Windows "
                          "whose ANSI code page is 936 (Chinese (Simplified)); elsewhere they install under "
                          "other names"], result.stderr.splitlines())
        lines = result.stdout.splitlines()
        self.assertEqual(1, len(lines), lines)
        files, bytes_in, packed = SUMMARY.match(lines[0]).groups()
        self.assertEqual(("6", "15,713", f"{os.path.getsize(self.package):,}"), (files, bytes_in, packed))

    def test_on_a_terminal_a_progress_line(self):
        terminal, terminal_side = pty.openpty()
        process = subprocess.Popen([PACK, "--codepage", "cp936", self.tree, self.package], stdout=subprocess.PIPE,
                                   stderr=terminal_side, text=True)
        os.close(terminal_side)
        shown = b""
        while True:
            try:
                data = os.read(terminal, 4096)
            except OSError:
                break
            if not data:
                break
            shown += data
        os.close(terminal)
        out, _ = process.communicate(timeout=60)
        self.assertEqual(0, process.returncode)
        self.assertRegex(shown.decode("utf-8", "replace"), r"pack: +\d+%.* [\d.]+k?/[\d.]+k \[\d\d:\d\d<.*B/s\]")
        self.assertRegex(out, SUMMARY)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
