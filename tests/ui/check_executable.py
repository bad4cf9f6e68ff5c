#!/usr/bin/env python3
"""Reads the built installer the way a person's tools would: version block (exiftool),
resources and manifest (wrestool), import table (objdump) and whether every imported
function exists on Windows Vista SP2; then runs it from a folder that holds a planted
gdiplus.dll and checks that it was not loaded. The DLL search probe shows the same for
both delay-loaded DLLs where the system lacks SetDefaultDllDirectories.
Usage: check_executable.py INSTALLER.exe PLANTED_DLL WINE_RUN DLL_SEARCH_PROBE.exe"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

EXE, PLANTED_DLL, WINE_RUN, DLL_SEARCH_PROBE = sys.argv[1:5]

# Wine would take its own DLLs first; ask it to prefer a native file, as Windows does, so
# that a load from the program's folder would show.
PREFER_PLANTED_DLLS = "mscoree,mshtml=;gdiplus=n,b"

KNOWN_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "ole32.dll",
              "oleaut32.dll", "shlwapi.dll", "ws2_32.dll", "psapi.dll", "msvcrt.dll", "comdlg32.dll",
              "imm32.dll", "rpcrt4.dll", "setupapi.dll"}

# Loader functions of Windows 7's loader update: the program looks them up at run time.
WINDOWS7_LOADER_FUNCTIONS = {"SetDefaultDllDirectories", "AddDllDirectory", "RemoveDllDirectory"}

# id: (width, height, has alpha or None when either is fine)
SKIN_IMAGES = {130: (600, 400, False), 136: (600, 400, False), 131: (34, 63, None), 134: (172, 153, None),
               132: (85, 78, None), 151: (85, 78, None), 140: (77, 84, None), 139: (15, 90, None),
               152: (499, 28, True), 147: (172, 51, True), 149: (172, 51, True)}


def imported_functions():
    """(DLL name in lower case, function name) for every name in the import table."""
    dump = run("i686-w64-mingw32-objdump", "-p", EXE).decode()
    functions, dll = [], None
    for line in dump.splitlines():
        if "DLL Name:" in line:
            dll = line.split(":", 1)[1].strip().lower()
        elif dll and re.match(r"^\t[0-9a-f]+\t +[0-9]+ +\w", line):
            functions.append((dll, line.split()[2]))
        elif not line.strip():
            dll = None
    return functions


def vista_functions():
    """(DLL name in lower case, function name) for every function of vista_sp2_functions.txt."""
    listed = set()
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "vista_sp2_functions.txt")) as names:
        for line in names:
            if line.strip() and not line.startswith("#"):
                dll, functions = line.split(":", 1)
                listed.update((dll.strip(), function) for function in functions.split())
    return listed


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def resource(type_, name):
    return run("wrestool", "-x", "--raw", f"--type={type_}", f"--name={name}", EXE)


class BuiltInstaller(unittest.TestCase):
    def test_version_block(self):
        info = json.loads(run("exiftool", "-j", "-l", EXE))[0]
        expected = {"FileVersionNumber": "1.0.14.0", "ProductVersionNumber": "1.0.14.0",
                    "FileVersion": "1.0.14.0", "ProductVersion": "1.0.14.0", "ProductName": "Vyr浏览器",
                    "FileDescription": "Vyr浏览器安装程序", "CompanyName": "Quellfarn",
                    "InternalName": "VyrDUduzo", "OriginalFileName": "VyrDUduzo.exe",
                    "LanguageCode": "Chinese (Simplified)", "Subsystem": "Windows GUI"}
        for key, value in expected.items():
            got = info.get(key, {}).get("val") if isinstance(info.get(key), dict) else info.get(key)
            self.assertEqual(str(got), value, f"version field {key}")

    def test_resource_list(self):
        listing = run("wrestool", "-l", EXE).decode()
        rows = [line for line in listing.splitlines() if line.strip()]
        for line in rows:
            self.assertIn("--language=2052", line, f"resource not in Chinese (PRC): {line}")
        for id_ in SKIN_IMAGES:
            self.assertIn(f"--type='PNG' --name={id_} ", listing, f"skin image {id_}")
        self.assertIn("--type='FILE' --name=143 ", listing, "package")
        self.assertIn("--type=14 --name=108 ", listing, "icon 108")
        self.assertIn("--type=24 --name=1 ", listing, "manifest")
        self.assertIn("--type=16 --name=1 ", listing, "version block")

    def test_skin_images_have_their_sizes_and_alpha(self):
        for id_, (width, height, alpha) in SKIN_IMAGES.items():
            png = resource("PNG", id_)
            self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n", f"image {id_} is not a PNG")
            got_width, got_height, _, colour_type = struct.unpack(">IIBB", png[16:26])
            self.assertEqual((got_width, got_height), (width, height), f"image {id_}")
            if alpha is not None:
                self.assertEqual(colour_type in (4, 6), alpha, f"image {id_} colour type {colour_type}")

    def test_icon_sizes(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run(["wrestool", "-x", "--type=14", "--name=108", "-o", folder, EXE], check=True)
            icons = [os.path.join(folder, name) for name in os.listdir(folder)]
            self.assertEqual(len(icons), 1)
            listing = run("icotool", "-l", icons[0]).decode()
        for size in (16, 32, 48):
            self.assertIn(f"--width={size} --height={size}", listing, f"icon of {size} pixels")

    def test_manifest(self):
        manifest = resource(24, 1).decode("utf-8")
        self.assertIn('level="asInvoker"', manifest)
        self.assertNotIn("compatibility", manifest, "the manifest must have no OS compatibility section")

    def test_imports_only_known_dlls(self):
        dump = run("i686-w64-mingw32-objdump", "-p", EXE).decode()
        imported = {line.split(":", 1)[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line}
        self.assertTrue(imported, "no import table found")
        self.assertEqual(imported - KNOWN_DLLS, set(), "imports outside the KnownDLLs")
        self.assertIn(b"gdiplus.dll", open(EXE, "rb").read(), "GDI+ is neither imported nor delay-loaded")

    def test_imported_functions_exist_on_vista(self):
        functions = imported_functions()
        self.assertGreater(len(functions), 100, "import table not read")
        names = [name for _, name in functions]
        self.assertEqual([name for name in names if name.startswith("K32")], [], "Windows 7 process functions")
        self.assertEqual(WINDOWS7_LOADER_FUNCTIONS & set(names), set(), "Windows 7 loader functions")
        self.assertEqual(sorted(set(functions) - vista_functions()), [],
                         "imports not checked against Windows Vista SP2 (vista_sp2_functions.txt)")

    def test_planted_dll_is_not_loaded(self):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copy(EXE, folder)
            shutil.copy(PLANTED_DLL, os.path.join(folder, "gdiplus.dll"))
            env = dict(os.environ, WINEDLLOVERRIDES=PREFER_PLANTED_DLLS)
            code = run_and_close_window(os.path.join(folder, os.path.basename(EXE)), env)
            self.assertFalse(os.path.exists(os.path.join(folder, "planted-dll-loaded")),
                             "the gdiplus.dll beside the installer was loaded")
            self.assertEqual(code, 0, "exit code")

    def test_planted_dll_is_not_loaded_without_set_default_dll_directories(self):
        # (search set-up, whether the planted GDI+ loads): without a set-up it loads, which
        # shows that the plant works. A planted version.dll can't show it under Wine: Wine's
        # own advapi32 imports it, so it loads from the program's folder before any code runs.
        for mode, loaded in [("none", True), ("fallback", False), ("restricted", False)]:
            with self.subTest(mode=mode), tempfile.TemporaryDirectory() as folder:
                probe = shutil.copy(DLL_SEARCH_PROBE, folder)
                shutil.copy(PLANTED_DLL, os.path.join(folder, "gdiplus.dll"))
                env = dict(os.environ, WINEDLLOVERRIDES=PREFER_PLANTED_DLLS)
                code = subprocess.run([WINE_RUN, probe, mode], env=env, capture_output=True, timeout=120).returncode
                self.assertEqual(os.path.exists(os.path.join(folder, "planted-dll-loaded")), loaded,
                                 f"planted gdiplus.dll loaded with search set-up {mode}")
                if not loaded:
                    self.assertEqual(code, 0, "the system's version library and GDI+ did not work")


def run_and_close_window(exe, env, timeout=60):
    """Runs the installer and closes its window (WM_CLOSE) once it shows; its exit code."""
    probe = os.path.join(os.path.dirname(EXE), "WindowProbe.exe")
    process = subprocess.Popen([WINE_RUN, exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            return process.wait(timeout=0.5)
        except subprocess.TimeoutExpired:
            subprocess.run([WINE_RUN, probe, "close"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    process.kill()
    return f"no exit within {timeout} s"


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
