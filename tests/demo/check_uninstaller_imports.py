#!/usr/bin/env python3
"""The uninstaller's import table: its temporary copy runs from the temporary folder, so it
may import only DLLs that Windows always takes from the system folder (KnownDLLs), and it
looks up SetDefaultDllDirectories at run time rather than importing it (Windows 7 without
its loader update lacks it).
Usage: check_uninstaller_imports.py UNINSTALLER.exe"""
import subprocess
import sys
import unittest

EXE = sys.argv.pop(1)

# KnownDLLs of Windows 7, the oldest system the product supports.
KNOWN_DLLS = {"advapi32.dll", "comdlg32.dll", "gdi32.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "lpk.dll",
              "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll",
              "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "usp10.dll",
              "wldap32.dll", "ws2_32.dll"}


class UninstallerImports(unittest.TestCase):
    def setUp(self):
        self.dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", EXE], check=True,
                                   capture_output=True).stdout.decode()

    def test_imports_only_known_dlls(self):
        imported = {line.split(":", 1)[1].strip().lower() for line in self.dump.splitlines() if "DLL Name:" in line}
        self.assertTrue(imported, "no import table found")
        self.assertEqual(set(), imported - KNOWN_DLLS, "imports outside the KnownDLLs")

    def test_looks_up_set_default_dll_directories(self):
        self.assertNotIn("SetDefaultDllDirectories", self.dump, "imported, so the program would not start on "
                         "Windows 7 without its loader update")
        with open(EXE, "rb") as f:
            self.assertIn(b"SetDefaultDllDirectories", f.read(), "never looked up")


if __name__ == "__main__":
    unittest.main()
