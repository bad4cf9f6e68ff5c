"""tools/pack on a table of trees: each is either refused by name (exit 1, every refused name
listed, no package written) or carried whole (every file's bytes back out of the package,
read here with Python's own LZMA decoder), with what the format drops listed as warnings.
Then the longest name the packer lets through, unpacked by unpack.exe under Wine below an
install folder of the longest supported length.

    pack_tree_test.py SOURCE_DIR BUILD_DIR
"""
import lzma
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR, BUILD_DIR = sys.argv[1], sys.argv[2]
PACK = os.path.join(SOURCE_DIR, "tools", "pack")
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))

from packing.windows_names import INSTALL_FOLDER_BUDGET, MAX_FOLDER_NAME_LENGTH, MAX_NAME_LENGTH  # noqa: E402

BASE = {
    "App/VyrBrowserC.exe": b"MZ browser",
    "App/VyrBrowserCUninstall.exe": b"MZ uninstaller",
    "User Data/First Run": b"",
}


def run_pack(*arguments):
    return subprocess.run([PACK, *arguments], capture_output=True, text=True, timeout=120)


def decode_package(path, codec="ascii"):
    """name (slash-separated) -> bytes of every record, in stream order."""
    with open(path, "rb") as f:
        data = f.read()
    unpacked_size, = struct.unpack_from("<I", data)
    filters = [{"id": lzma.FILTER_LZMA1, "lc": 3, "lp": 0, "pb": 2, "dict_size": 1 << 24}]
    stream = lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=filters).decompress(data[9:], unpacked_size)
    records, position = {}, 0
    while position < len(stream):
        name_length, _, data_length = struct.unpack_from("<HHI", stream, position)
        name = stream[position + 8:position + 8 + name_length].decode(codec).replace("\\", "/")
        records[name] = stream[position + 8 + name_length:position + 8 + name_length + data_length]
        position += 8 + name_length + data_length
    return records


def write(root, relative, data=b"x"):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return path


def long_name(length, folder_length):
    """A slash-separated name of `length` characters whose folder part has `folder_length`."""
    folder = "App/" + "d" * (folder_length - 4)
    return folder + "/" + "f" * (length - folder_length - 1)


# Each tree builder gets (tree, outside): the product tree and a folder beside it.
def linked_folder(tree, outside):
    write(outside, "locales/en.pak", b"en")
    write(outside, "locales/zh-CN.pak", b"zh")
    os.symlink(os.path.join(outside, "locales"), os.path.join(tree, "App", "locales"))
    return {"App/locales/en.pak": b"en", "App/locales/zh-CN.pak": b"zh"}


def linked_file(tree, outside):
    os.symlink(write(outside, "shared.dat", b"shared"), os.path.join(tree, "App", "shared.dat"))
    return {"App/shared.dat": b"shared"}


def broken_link(tree, outside):
    os.symlink(os.path.join(outside, "gone.dat"), os.path.join(tree, "App", "gone.dat"))


def loop_link(tree, outside):
    os.symlink("..", os.path.join(tree, "App", "loop"))


def empty_folder(tree, outside):
    os.makedirs(os.path.join(tree, "App", "plugins", "empty"))
    return {}


def read_only_file(tree, outside):
    os.chmod(write(tree, "App/locked.dat", b"locked"), 0o444)
    return {"App/locked.dat": b"locked"}


def pipe(tree, outside):
    os.mkfifo(os.path.join(tree, "App", "pipe"))


def named(*relatives):
    def build(tree, outside):
        for relative in relatives:
            write(tree, relative, relative.encode("utf-8"))
        return {relative: relative.encode("utf-8") for relative in relatives}
    return build


def no_browser(tree, outside):
    os.remove(os.path.join(tree, "App", "VyrBrowserC.exe"))


UNDER_BUDGET = long_name(MAX_NAME_LENGTH, 100)
OVER_BUDGET = long_name(MAX_NAME_LENGTH + 1, 100)
FOLDER_AT_BUDGET = long_name(MAX_NAME_LENGTH, MAX_FOLDER_NAME_LENGTH)
FOLDER_OVER_BUDGET = long_name(MAX_NAME_LENGTH, MAX_FOLDER_NAME_LENGTH + 1)

# (case, builder, options, refused names or None when carried whole, words of the output)
CASES = [
    ("linked folder", linked_folder, [], ["App\\locales"], ["--follow-links"]),
    ("linked folder followed", linked_folder, ["--follow-links"], None, []),
    ("linked file", linked_file, [], ["App\\shared.dat"], ["is a link to"]),
    ("linked file followed", linked_file, ["--follow-links"], None, []),
    ("broken link", broken_link, [], ["App\\gone.dat"], ["does not exist"]),
    ("broken link followed", broken_link, ["--follow-links"], ["App\\gone.dat"], ["does not exist"]),
    ("link back to a folder above", loop_link, ["--follow-links"], ["App\\loop"], ["folder above"]),
    ("empty folder", empty_folder, [], None, ["warning: App\\plugins\\empty: is an empty folder"]),
    ("read-only file", read_only_file, [], None, ["warning: App\\locked.dat: is read-only"]),
    ("pipe", pipe, [], ["App\\pipe"], ["not a regular file"]),
    ("colon", named("App/notes:v2.txt"), [], ["App\\notes:v2.txt"], ["':'"]),
    ("every refused character", named(*(f"App/a{c}b" for c in '<>"|?*\\\x01')),
     [], [f"App\\a{c}b" for c in '<>"|?*\\\x01'], ["Windows refuses"]),
    ("device names", named("App/CON.txt", "App/nul", "App/com1.log", "App/LPT9"), [],
     ["App\\CON.txt", "App\\nul", "App\\com1.log", "App\\LPT9"], ["names a device"]),
    ("device name as a folder", named("App/aux/a.txt", "App/aux/b.txt"), [], ["App\\aux"], ["AUX"]),
    ("trailing dot and space", named("App/readme.", "App/notes "), [], ["App\\readme.", "App\\notes "],
     ["drops"]),
    ("names one on Windows", named("App/Readme.txt", "App/README.txt"), [], ["App\\Readme.txt"], ["case-blind"]),
    ("name just under the budget", named(UNDER_BUDGET, FOLDER_AT_BUDGET), [], None, []),
    ("name just over the budget", named(OVER_BUDGET), [], [OVER_BUDGET.replace("/", "\\")],
     [f"install folder of {INSTALL_FOLDER_BUDGET}"]),
    ("folder just over the budget", named(FOLDER_OVER_BUDGET), [], [FOLDER_OVER_BUDGET.replace("/", "\\")],
     ["its folder is"]),
    ("non-ASCII name", named("App/乗/表.txt"), [], ["App\\乗"], ["--codepage", "936"]),
    ("non-ASCII name with its code page", named("App/乗/表.txt", "App/亅.dat"), ["--codepage", "cp936"], None,
     ["note: names are written in code page 936", "Chinese (Simplified)"]),
    ("no browser", no_browser, [], ["App\\VyrBrowserC.exe"], ["is missing"]),
    ("all refusals in one run", named("App/a:b", "App/CON", "App/x.", "App/浏览器.txt"), [],
     ["App\\a:b", "App\\CON", "App\\x.", "App\\浏览器.txt"], []),
]


class PackTrees(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="pack-tree-test-", dir=BUILD_DIR)
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)

    def test_each_tree_is_refused_by_name_or_carried_whole(self):
        for row, (case, build, options, refused, words) in enumerate(CASES):
            with self.subTest(row=row, case=case):
                tree, outside = os.path.join(self.work, f"tree{row}"), os.path.join(self.work, f"outside{row}")
                for relative, data in BASE.items():
                    write(tree, relative, data)
                added = build(tree, outside)
                package = os.path.join(self.work, f"case{row}.pkg")
                result = run_pack(*options, tree, package)
                output = result.stdout + result.stderr
                for expected in words:
                    self.assertIn(expected, output)
                if refused is None:
                    self.assertEqual(0, result.returncode, output)
                    self.assertNotIn("refused", output)
                    codec = options[options.index("--codepage") + 1] if "--codepage" in options else "ascii"
                    self.assertEqual({**BASE, **added}, decode_package(package, codec))
                else:
                    self.assertEqual(1, result.returncode, output)
                    listed = [line.split(": ")[2] for line in result.stderr.splitlines()
                              if line.startswith("pack: refused: ")]
                    self.assertEqual(sorted(set(refused)), sorted(set(listed)), output)
                    self.assertIn(f"names refused: {len(set(refused))}; nothing written", result.stderr)
                    self.assertEqual([], [n for n in os.listdir(self.work) if n.startswith(f"case{row}.pkg")])

    def test_the_longest_name_unpacks_below_the_longest_install_folder(self):
        tree = os.path.join(self.work, "tree")
        for relative, data in BASE.items():
            write(tree, relative, data)
        write(tree, FOLDER_AT_BUDGET, b"deep")
        package = os.path.join(self.work, "long.pkg")
        result = run_pack(tree, package)
        self.assertEqual(0, result.returncode, result.stderr)
        prefix = "C:\\"
        folder = prefix + "i" * (INSTALL_FOLDER_BUDGET - len(prefix) - 1) + "\\"
        self.assertEqual(INSTALL_FOLDER_BUDGET, len(folder))
        unpacked = subprocess.run([os.path.join(BUILD_DIR, "wine-run"), os.path.join(BUILD_DIR, "bin", "unpack.exe"),
                                   "Z:" + package.replace("/", "\\"), folder], capture_output=True, text=True,
                                  timeout=120)
        self.assertEqual(0, unpacked.returncode, unpacked.stdout + unpacked.stderr)
        drive_c = os.path.join(BUILD_DIR, "wineprefix", "drive_c")
        self.addCleanup(shutil.rmtree, os.path.join(drive_c, folder[3:-1]), ignore_errors=True)
        with open(os.path.join(drive_c, folder[3:-1], FOLDER_AT_BUDGET), "rb") as f:
            self.assertEqual(b"deep", f.read())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
