#!/usr/bin/env python3
"""What Windows reads of a demo program before it runs, from the built file: a manifest that
asks for no elevation (asInvoker: without it, UAC's installer detection elevates a program
whose name holds "Uninstall") with the installer's settings, and a version block of its own.
Usage: check_program_identity.py PROGRAM.exe DESCRIPTION INSTALLER.exe"""
import json
import os
import re
import subprocess
import sys
import unittest

EXE, DESCRIPTION, INSTALLER = sys.argv[1:4]
NAME = os.path.splitext(os.path.basename(EXE))[0]


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def manifest(exe):
    return run("wrestool", "-x", "--raw", "--type=24", "--name=1", exe).decode("utf-8")


def without_identity(text):
    """The manifest's settings: everything but the program's name and description."""
    text = re.sub(r'name="[^"]*"', 'name=""', text, count=1)
    return re.sub(r"<description>[^<]*</description>", "<description/>", text)


class ProgramIdentity(unittest.TestCase):
    def test_manifest_runs_as_invoker_with_the_installers_settings(self):
        own = manifest(EXE)
        self.assertIn('<requestedExecutionLevel level="asInvoker" uiAccess="false"/>', own)
        self.assertIn(f'name="Quellfarn.{NAME}"', own)
        self.assertIn(f"<description>{DESCRIPTION}</description>", own)
        self.assertEqual(without_identity(manifest(INSTALLER)), without_identity(own))

    def test_version_block(self):
        info = json.loads(run("exiftool", "-j", "-l", EXE))[0]
        expected = {"FileVersionNumber": "1.0.14.0", "ProductVersionNumber": "1.0.14.0",
                    "FileVersion": "1.0.14.0", "ProductVersion": "1.0.14.0", "ProductName": "Vyr浏览器",
                    "FileDescription": DESCRIPTION, "CompanyName": "Quellfarn", "InternalName": NAME,
                    "OriginalFileName": NAME + ".exe", "LanguageCode": "Chinese (Simplified)"}
        for key, value in expected.items():
            got = info.get(key, {}).get("val") if isinstance(info.get(key), dict) else info.get(key)
            self.assertEqual(str(got), value, f"version field {key}")

    def test_resources_are_in_chinese_prc(self):
        listing = run("wrestool", "-l", EXE).decode()
        self.assertIn("--type=24 --name=1 --language=2052 ", listing, "manifest")
        self.assertIn("--type=16 --name=1 --language=2052 ", listing, "version block")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
