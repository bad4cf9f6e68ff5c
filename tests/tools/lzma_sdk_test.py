"""What the build says of the LZMA SDK sources it is given (cmake/LzmaSdk.cmake): a table of
folders, from none to a newer version, each configured in CMake's script mode; and what
tools/fetch-lzma-sdk.sh says when the sources can't be had (no network).

    lzma_sdk_test.py SOURCE_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))


def sdk_folder(root, major, minor, with_decoder=True):
    """A C/ folder of the given version, holding a stand-in LzmaDec.c unless told not to."""
    folder = os.path.join(root, f"{major}.{minor}" + ("" if with_decoder else "-no-decoder"), "C")
    os.makedirs(folder)
    with open(os.path.join(folder, "7zVersion.h"), "w") as f:
        f.write(f"#define MY_VER_MAJOR {major}\n#define MY_VER_MINOR {minor}\n#define MY_VER_BUILD 0\n")
    if with_decoder:
        open(os.path.join(folder, "LzmaDec.c"), "w").close()
    return folder


class VersionCheck(unittest.TestCase):
    def test_the_build_names_the_version_or_says_what_to_do(self):
        with tempfile.TemporaryDirectory() as root:
            cases = [  # (folder, configures, words the output holds)
                (os.path.join(root, "missing"), False, ["No LZMA SDK C sources", "tools/install-deps.sh"]),
                (sdk_folder(root, 26, 2, with_decoder=False), False, ["No LZMA SDK C sources"]),
                (sdk_folder(root, 9, 22), False, ["is version 9.22", "needs 26.02 or later"]),
                (sdk_folder(root, 26, 1), False, ["is version 26.01"]),
                (sdk_folder(root, 26, 2), True, ["LZMA SDK 26.02 from"]),
                (sdk_folder(root, 26, 10), True, ["LZMA SDK 26.10 from"]),
                (sdk_folder(root, 27, 0), True, ["LZMA SDK 27.00 from"]),
            ]
            for folder, configures, words in cases:
                result = subprocess.run(["cmake", f"-DVYR_LZMA_SDK_DIR={folder}", "-P",
                                         os.path.join(SOURCE_DIR, "cmake", "LzmaSdk.cmake")],
                                        capture_output=True, text=True)
                output = result.stdout + result.stderr
                with self.subTest(folder=os.path.relpath(folder, root)):
                    self.assertEqual(configures, result.returncode == 0, output)
                    for word in words:
                        self.assertIn(word, " ".join(output.split()))


class Fetch(unittest.TestCase):
    def test_without_a_network_the_fetch_fails_and_says_what_it_needs(self):
        if not shutil.which("unshare") or subprocess.run(["unshare", "-n", "true"]).returncode != 0:
            self.skipTest("this machine can't run a command without a network")
        with tempfile.TemporaryDirectory() as home:
            result = subprocess.run(["unshare", "-n", os.path.join(SOURCE_DIR, "tools", "fetch-lzma-sdk.sh")],
                                    env=dict(os.environ, HOME=home), capture_output=True, text=True, timeout=120)
            self.assertEqual(1, result.returncode, result.stdout + result.stderr)
            self.assertIn("could not fetch Debian's 7zip source package", result.stderr)
            self.assertIn("26.02 or later", result.stderr)
            self.assertEqual([], os.listdir(home), "the failed fetch left something behind")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
