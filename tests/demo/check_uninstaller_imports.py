#!/usr/bin/env python3
"""The uninstaller's imports and DLL search: its temporary copy runs from the temporary
folder, so it may import only DLLs that Windows always takes from the system folder
(KnownDLLs), it looks up SetDefaultDllDirectories at run time rather than importing it
(Windows 7 without its loader update lacks it), and a DLL planted beside it is never loaded.
Usage: check_uninstaller_imports.py UNINSTALLER.exe CONTROL.exe PLANTED_DLL WINE_RUN MESSAGE_BOX_PROBE.exe
CONTROL is the uninstaller's code without its DLL-search set-up."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

EXE, CONTROL, PLANTED_DLL, WINE_RUN, MESSAGE_BOX_PROBE = sys.argv[1:6]
del sys.argv[1:6]

# KnownDLLs of Windows Vista SP2, the oldest system the product supports (sechost.dll, for
# one, is a KnownDLL only from Windows 7 on).
KNOWN_DLLS = {"advapi32.dll", "clbcatq.dll", "comdlg32.dll", "difxapi.dll", "gdi32.dll", "iertutil.dll",
              "imagehlp.dll", "imm32.dll", "kernel32.dll", "lpk.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll",
              "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "setupapi.dll", "shell32.dll",
              "shlwapi.dll", "urlmon.dll", "user32.dll", "usp10.dll", "wininet.dll", "wldap32.dll", "ws2_32.dll"}

# The message box the uninstaller shows (outside an install folder) has user32 load the
# theme library by name. Wine would take its own; ask it to prefer a native file, as
# Windows does for a DLL that is not a KnownDLL, so that a load from beside the program shows.
PLANTED_NAME = "uxtheme.dll"
PREFER_PLANTED = "mscoree,mshtml=;winemenubuilder.exe=d;uxtheme=n,b"


def run_beside_planted_dll(program):
    """Runs `program` from a fresh folder holding the planted DLL, until its message box
    shows; closes the box. True when the planted DLL was loaded."""
    with tempfile.TemporaryDirectory() as folder:
        copy = shutil.copy(program, folder)
        shutil.copy(PLANTED_DLL, os.path.join(folder, PLANTED_NAME))
        marker = os.path.join(folder, "planted-dll-loaded")
        env = dict(os.environ, WINEDLLOVERRIDES=PREFER_PLANTED)
        process = subprocess.Popen([WINE_RUN, copy], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.time() + 60
            while time.time() < deadline and process.poll() is None:
                probe = subprocess.run([WINE_RUN, MESSAGE_BOX_PROBE], capture_output=True, timeout=60)
                if b"found=1" in probe.stdout:
                    break
                time.sleep(0.2)
            else:
                raise AssertionError(f"{os.path.basename(program)} showed no message box")
            loaded = os.path.exists(marker)
            subprocess.run([WINE_RUN, MESSAGE_BOX_PROBE, "close"], capture_output=True, timeout=60)
            process.wait(timeout=60)
            return loaded
        finally:
            if process.poll() is None:
                process.kill()


class UninstallerImports(unittest.TestCase):
    def setUp(self):
        self.dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", EXE], check=True,
                                   capture_output=True).stdout.decode()

    def test_imports_only_known_dlls(self):
        imported = {line.split(":", 1)[1].strip().lower() for line in self.dump.splitlines() if "DLL Name:" in line}
        self.assertTrue(imported, "no import table found")
        self.assertEqual(set(), imported - KNOWN_DLLS, "imports outside Vista SP2's KnownDLLs")

    def test_looks_up_set_default_dll_directories(self):
        self.assertNotIn("SetDefaultDllDirectories", self.dump, "imported, so the program would not start on "
                         "Windows 7 without its loader update")
        with open(EXE, "rb") as f:
            self.assertIn(b"SetDefaultDllDirectories", f.read(), "never looked up")

    def test_a_dll_planted_beside_it_is_not_loaded(self):
        # The control, the same code without the set-up, loads it: the plant works.
        for program, loaded in [(CONTROL, True), (EXE, False)]:
            with self.subTest(program=os.path.basename(program)):
                self.assertEqual(loaded, run_beside_planted_dll(program),
                                 f"planted {PLANTED_NAME} loaded beside {os.path.basename(program)}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
