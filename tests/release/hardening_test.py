#!/usr/bin/env python3
"""The hardening of the programs that read outside bytes (the installer, unpack.exe), read
from what the build made: the PE header's flags (ASLR: a dynamic base with its relocations
kept; DEP: NX compatible) and the link map's symbols (stack protection and fortified calls
from libssp, linked in statically, with the run-time library still linked statically).

    hardening_test.py MAP_FOLDER PROGRAM...
"""
import os
import re
import struct
import sys
import unittest

MAP_FOLDER, PROGRAMS = sys.argv[1], sys.argv[2:]

IMAGE_FILE_RELOCS_STRIPPED = 0x0001
IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE = 0x0040
IMAGE_DLLCHARACTERISTICS_NX_COMPAT = 0x0100


def pe_header(path):
    """(file characteristics, DLL characteristics, {section name: raw size})."""
    with open(path, "rb") as f:
        image = f.read()
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    assert image[pe:pe + 4] == b"PE\0\0", path
    section_count, = struct.unpack_from("<H", image, pe + 6)
    optional_size, characteristics = struct.unpack_from("<HH", image, pe + 20)
    optional = pe + 24
    dll_characteristics, = struct.unpack_from("<H", image, optional + 70)
    sections = {}
    for i in range(section_count):
        entry = optional + optional_size + 40 * i
        name = image[entry:entry + 8].rstrip(b"\0").decode("ascii")
        sections[name] = struct.unpack_from("<I", image, entry + 16)[0]
    return characteristics, dll_characteristics, sections


def archive_members(map_path):
    """{(archive, member): symbol} for every archive member the link pulled in, with the symbol
    that pulled it (the map's first section)."""
    with open(map_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    pulled = text.split("Discarded input sections")[0]
    members = {}
    for match in re.finditer(r"^(\S*?([^/\s]+\.a))\((\S+)\)\s*\n\s+\S+ \((\S+)\)", pulled, re.MULTILINE):
        members[(match.group(2), match.group(3))] = match.group(4)
    return members


class Hardening(unittest.TestCase):
    def test_aslr_and_dep_with_relocations_kept(self):
        for program in PROGRAMS:
            with self.subTest(program=os.path.basename(program)):
                characteristics, dll_characteristics, sections = pe_header(program)
                self.assertTrue(dll_characteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE, "no dynamic base (ASLR)")
                self.assertTrue(dll_characteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT, "not NX compatible (DEP)")
                self.assertFalse(characteristics & IMAGE_FILE_RELOCS_STRIPPED, "relocations stripped")
                self.assertGreater(sections.get(".reloc", 0), 0, f"no relocation section: {sorted(sections)}")

    def test_stack_protection_and_fortified_calls_linked_statically(self):
        for program in PROGRAMS:
            name = os.path.splitext(os.path.basename(program))[0]
            with self.subTest(program=name):
                members = archive_members(os.path.join(MAP_FOLDER, name + ".map"))
                pulled_from_ssp = {symbol.lstrip("_") for (archive, _), symbol in members.items()
                                   if archive == "libssp.a"}
                self.assertIn("stack_chk_fail", pulled_from_ssp, f"no stack protection: {sorted(pulled_from_ssp)}")
                fortified = {s for s in pulled_from_ssp if s.endswith("_chk") and s != "stack_chk_fail"}
                self.assertTrue(fortified, f"no fortified call: {sorted(pulled_from_ssp)}")
                self.assertNotIn("libssp.dll.a", {archive for archive, _ in members}, "libssp linked as a DLL")
                self.assertIn("libstdc++.a", {archive for archive, _ in members}, "C++ run-time not static")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
