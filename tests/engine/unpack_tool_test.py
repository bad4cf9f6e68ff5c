#!/usr/bin/env python3
"""unpack.exe under Wine on packages from two packers: an independent one (the xz command),
whose packages carry no check value, and the project's tools/pack, checked byte for byte;
broken packages, which fail with exit code 1 and write nothing outside the output folder;
and damaged packages of tools/pack, which fail with nothing written at all.

    unpack_tool_test.py SOURCE_DIR BUILD_DIR
"""
import lzma
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR, BUILD_DIR = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))
import xz_package  # noqa: E402
from packing import package_check  # noqa: E402
from packing.package_format import lzma_properties  # noqa: E402


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def unpack(package, out, env=None):
    result = subprocess.run([os.path.join(BUILD_DIR, "wine-run"), os.path.join(BUILD_DIR, "bin", "unpack.exe"),
                             windows_path(package), windows_path(out)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120, env=env)
    return result.returncode, result.stdout.strip().splitlines()


CHINESE_LOCALE = "zh_CN.UTF-8"


def chinese_windows_env():
    """An environment in which Wine's programs run with the Chinese ANSI code page (936, GBK):
    the Unix locale zh_CN.UTF-8, compiled once into the build tree (LOCPATH), so the machine's
    own locales are not needed."""
    folder = os.path.join(BUILD_DIR, "locale")
    if not os.path.isdir(os.path.join(folder, CHINESE_LOCALE)):
        part = tempfile.mkdtemp(prefix="locale-", dir=BUILD_DIR)
        subprocess.run(["localedef", "-i", "zh_CN", "-f", "UTF-8", os.path.join(part, CHINESE_LOCALE)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.makedirs(folder, exist_ok=True)
        os.replace(os.path.join(part, CHINESE_LOCALE), os.path.join(folder, CHINESE_LOCALE))
        os.rmdir(part)
    return dict(os.environ, LOCPATH=folder, LC_ALL=CHINESE_LOCALE)


def read_tree(root):
    files = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, root)] = f.read()
    return files


def make_tree(root):
    """A small product: program-like, text, incompressible and empty files, nested folders."""
    rng = random.Random(143)
    files = {
        "App/VyrBrowserC.exe": b"MZ" + bytes(rng.randrange(256) for _ in range(20000)) + b"\0" * 30000,
        "App/VyrBrowserCUninstall.exe": b"MZ" + b"\x90" * 5000,
        "App/locales/zh-CN.pak": "".join(f"msg{i}=文本 {i}\n" for i in range(3000)).encode("utf-8"),
        "App/resources.bin": bytes(rng.randrange(256) for _ in range(300000)),
        "User Data/First Run": b"",
        "User Data/Default/Preferences": b'{"homepage":"about:blank"}',
        "User Data/Default/Extensions/e/1.0/manifest.json": b'{"name":"e"}',
    }
    for relative, data in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return files


def raw_package(stream, unpacked_size=None):
    filters = [{"id": lzma.FILTER_LZMA1, "lc": 3, "lp": 0, "pb": 2, "dict_size": 1 << 24}]
    size = len(stream) if unpacked_size is None else unpacked_size
    return struct.pack("<I", size) + lzma_properties() + lzma.compress(stream, lzma.FORMAT_RAW, filters=filters)


class UnpackTool(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="unpack-test-", dir=BUILD_DIR)
        self.tree = os.path.join(self.work, "tree")
        self.files = make_tree(self.tree)

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def check_round_trip(self, package, env=None, check="package checked, XXH3-64 "):
        out = os.path.join(self.work, "out")
        code, lines = unpack(package, out, env)
        self.assertEqual((0, 2), (code, len(lines)), lines)
        self.assertTrue(lines[0].startswith("unpack: " + check), lines)
        expected = {os.path.normpath(k): v for k, v in self.files.items()}
        self.assertEqual(sorted(expected), sorted(read_tree(out)))
        for name, data in read_tree(out).items():
            self.assertEqual(expected[name], data, f"{name} differs")

    def test_independent_packer_unpacks_byte_for_byte(self):
        package = os.path.join(self.work, "xz.pkg")
        with open(package, "wb") as f:
            f.write(xz_package.package(self.tree))
        self.check_round_trip(package, check="package not checked, the package carries no check value")

    def pack_tree(self):
        """The tree packed by tools/pack: the package's path and its bytes."""
        package = os.path.join(self.work, "pack.pkg")
        subprocess.run([os.path.join(SOURCE_DIR, "tools", "pack"), self.tree, package], check=True,
                       stdout=subprocess.DEVNULL)
        with open(package, "rb") as f:
            return package, f.read()

    def test_tools_pack_writes_the_format_and_unpacks_byte_for_byte(self):
        package, data = self.pack_tree()
        unpacked_size, = struct.unpack_from("<I", data)
        self.assertEqual(bytes([0x5D, 0, 0, 0, 1]), data[4:9])
        filters = [{"id": lzma.FILTER_LZMA1, "lc": 3, "lp": 0, "pb": 2, "dict_size": 1 << 24}]
        stream = lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=filters).decompress(data[9:], unpacked_size)
        self.assertEqual(unpacked_size, len(stream))
        names, position = [], 0
        while position < len(stream):
            name_length, reserved, data_length = struct.unpack_from("<HHI", stream, position)
            self.assertEqual(24, reserved)
            names.append(stream[position + 8:position + 8 + name_length].decode("ascii"))
            position += 8 + name_length + data_length
        self.assertEqual(len(stream), position)
        self.assertEqual("App\\VyrBrowserC.exe", names[0])
        self.assertEqual(b"VYRXXH3\0", data[-8:])
        self.assertEqual(package_check.check_value(data[:-16]), struct.unpack_from("<Q", data, len(data) - 16)[0])
        self.assertEqual(sorted(k.replace("/", "\\") for k in self.files), sorted(names))
        self.check_round_trip(package)

    def test_tools_pack_writes_gbk_names_that_unpack_on_chinese_windows(self):
        # "乗" and "亅" end in the bytes 5C ('\\') and 7C ('|') in GBK.
        for relative in ("App/乗/表.txt", "App/亅.dat"):
            path = os.path.join(self.tree, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(relative.encode("utf-8"))
            self.files[relative] = relative.encode("utf-8")
        package = os.path.join(self.work, "gbk.pkg")
        subprocess.run([os.path.join(SOURCE_DIR, "tools", "pack"), "--codepage", "cp936", self.tree, package],
                       check=True, stdout=subprocess.DEVNULL)
        with open(package, "rb") as f:
            data = f.read()
        filters = [{"id": lzma.FILTER_LZMA1, "lc": 3, "lp": 0, "pb": 2, "dict_size": 1 << 24}]
        stream = lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=filters).decompress(data[9:])
        self.assertIn(b"App\\\x81\x5C\\\xB1\xED.txt", stream)
        self.check_round_trip(package, chinese_windows_env())

    def test_tools_pack_refuses_a_tree_without_the_browser(self):
        os.remove(os.path.join(self.tree, "App", "VyrBrowserC.exe"))
        result = subprocess.run([os.path.join(SOURCE_DIR, "tools", "pack"), self.tree,
                                 os.path.join(self.work, "x.pkg")], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.assertEqual(1, result.returncode)
        self.assertFalse(os.path.exists(os.path.join(self.work, "x.pkg")))

    def test_a_refused_record_is_named_with_the_reason_in_words(self):
        good_stream = xz_package.records(self.tree)

        def record(name):
            return struct.pack("<HHI", len(name), 24, 4) + name + b"data"

        long_name = b"App\\" + b"n" * 250
        cases = [  # (stored name, words of the reason, error code)
            (b"App\\notes:v2.txt", "Windows can't hold this name", 123),
            (b"App\\CON.txt", "Windows can't hold this name", 123),
            (b"App\\readme.", "Windows can't hold this name", 123),
            (long_name, "longer than the 259 characters Windows takes", 206),
        ]
        for row, (name, words, code) in enumerate(cases):
            with self.subTest(row=row, name=name):
                package = os.path.join(self.work, f"refused{row}.pkg")
                with open(package, "wb") as f:
                    f.write(raw_package(good_stream + record(name) + record(b"App\\after.txt")))
                exit_code, lines = unpack(package, os.path.join(self.work, f"refused{row}"))
                self.assertEqual((1, 2), (exit_code, len(lines)), lines)
                self.assertIn(f'failed at record "{name.decode("ascii")}" of ', lines[1])
                self.assertIn(words, lines[1])
                self.assertIn(f"(error {code}); {len(self.files)} records written into ", lines[1])

    def test_broken_packages_fail_and_write_nothing_outside(self):
        good_stream = xz_package.records(self.tree)
        good = raw_package(good_stream)
        escape = struct.pack("<HHI", 13, 24, 3) + b"..\\escape.txt" + b"bad"
        damaged = "the package is damaged"
        cases = [  # (case, package bytes or None for none, words of the one line)
            ("missing package", None, "(error 2)"),
            ("empty package", b"", f"{damaged}: its stream ends early or does not decode (error 13)"),
            ("header only", good[:9], f"failed to unpack {windows_path(os.path.join(self.work, 'case2', 'p.pkg'))}"),
            ("truncated stream", good[:len(good) // 2], damaged),
            ("unpacked size beyond the stream", raw_package(good_stream, len(good_stream) + 1), damaged),
            ("name leaving the folder", raw_package(good_stream + escape), 'failed at record "..\\escape.txt"'),
        ]
        for row, (name, data, words) in enumerate(cases):
            with self.subTest(row=row, case=name):
                case_dir = os.path.join(self.work, f"case{row}")
                os.makedirs(case_dir)
                package = os.path.join(case_dir, "p.pkg")
                if data is not None:
                    with open(package, "wb") as f:
                        f.write(data)
                code, lines = unpack(package, os.path.join(case_dir, "out"))
                self.assertEqual(1, code, lines)
                self.assertIn(words, lines[-1])
                outside = [n for n in read_tree(case_dir) if not n.startswith("out" + os.sep)]
                self.assertEqual([] if data is None else ["p.pkg"], outside)

    def test_the_build_records_a_packages_value_and_refuses_one_that_does_not_match_its_trailer(self):
        _, good = self.pack_tree()
        for name, data, recorded in [("with its trailer", good, True), ("another packer's", raw_package(b"x"), True),
                                     ("trailer not matching", good[:20] + b"?" + good[21:], False)]:
            with self.subTest(case=name):
                package, record = os.path.join(self.work, "p.pkg"), os.path.join(self.work, "p.check")
                with open(package, "wb") as f:
                    f.write(data)
                result = subprocess.run([os.path.join(SOURCE_DIR, "tools", "package-check"), package, record],
                                        capture_output=True, text=True)
                self.assertEqual(0 if recorded else 1, result.returncode, result.stderr)
                self.assertEqual(recorded, os.path.exists(record))
                if recorded:
                    with open(record, "rb") as f:
                        self.assertEqual(b"XXH3" + struct.pack("<IQ", len(data), package_check.check_value(data)),
                                         f.read())
                    os.remove(record)

    def test_damaged_packages_of_tools_pack_fail_with_nothing_written(self):
        _, good = self.pack_tree()
        trailer = len(good) - package_check.TRAILER_SIZE
        changed_at = [("unpacked size", 0), ("first byte of the stream", 9), ("third byte of the stream", 11),
                      ("middle of the stream", trailer // 2), ("40 bytes before the stream's end", trailer - 40),
                      ("last byte of the stream", trailer - 1), ("check value", trailer + 3)]
        cases = [(name, good[:at] + bytes([good[at] ^ 0x20]) + good[at + 1:], "package DAMAGED, check value "
                  "(XXH3-64) expected ") for name, at in changed_at]
        cases += [("cut short", good[:len(good) - 100], "package not checked")]
        for row, (name, data, said) in enumerate(cases):
            with self.subTest(row=row, case=name):
                case_dir = os.path.join(self.work, f"damaged{row}")
                os.makedirs(case_dir)
                with open(os.path.join(case_dir, "p.pkg"), "wb") as f:
                    f.write(data)
                code, lines = unpack(os.path.join(case_dir, "p.pkg"), os.path.join(case_dir, "out"))
                self.assertEqual(1, code, lines)
                self.assertTrue(lines[0].startswith("unpack: " + said), lines)
                if said.startswith("package DAMAGED"):
                    self.assertFalse(os.path.exists(os.path.join(case_dir, "out")), "something was written")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
