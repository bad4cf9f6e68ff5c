"""The naming rules of tools/pack as tables: what Windows refuses in a file or folder name,
which paths fit below the longest supported install folder, which names are one on Windows,
and which code pages a package's names can be written in.

    pack_names_test.py SOURCE_DIR
"""
import os
import sys
import unittest

SOURCE_DIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools"))

from packing import ansi_code_pages, windows_names  # noqa: E402
from packing.windows_names import MAX_FOLDER_NAME_LENGTH, MAX_NAME_LENGTH  # noqa: E402


class ComponentRules(unittest.TestCase):
    def test_each_refused_name_is_named_with_its_reason(self):
        cases = [  # (component, words every problem must hold together, or () when Windows holds it)
            ("VyrBrowserC.exe", ()),
            ("zh-CN.pak", ()),
            ("浏览器.txt", ()),
            (" leading space", ()),
            (".hidden", ()),
            ("CONSOLE.txt", ()),
            ("COM0", ()),
            ("LPT10.log", ()),
            ("notes:v2.txt", ("':'",)),
            ("a<b", ("'<'",)),
            ("a>b", ("'>'",)),
            ('a"b', ("'\"'",)),
            ("a|b", ("'|'",)),
            ("a?b", ("'?'",)),
            ("a*b", ("'*'",)),
            ("a\\b", ("'\\\\'",)),
            ("tab\there", ("U+0009",)),
            ("bell\x07", ("U+0007",)),
            ("CON", ("CON names a device",)),
            ("con.txt", ("CON names a device",)),
            ("Nul.tar.gz", ("NUL names a device",)),
            ("PRN", ("PRN names a device",)),
            ("aux", ("AUX names a device",)),
            ("COM1", ("COM1 names a device",)),
            ("com9.dat", ("COM9 names a device",)),
            ("LPT1.log", ("LPT1 names a device",)),
            ("lpt9", ("LPT9 names a device",)),
            ("CONIN$", ("CONIN$ names a device",)),
            ("CON .txt", ("CON names a device",)),
            ("readme.", ("drops",)),
            ("trail ", ("drops",)),
            ("NUL.", ("NUL names a device", "drops")),
        ]
        for row, (component, expected) in enumerate(cases):
            with self.subTest(row=row, component=component):
                problems = windows_names.component_problems(component)
                self.assertEqual(len(expected) > 0, bool(problems), problems)
                joined = " / ".join(problems)
                for words in expected:
                    self.assertIn(words, joined)


class PathBudget(unittest.TestCase):
    def test_paths_up_to_the_budget_fit_and_one_more_does_not(self):
        def name(folder_length, total_length):
            folder = ("d" * (folder_length - 4)).join(["App\\", ""]) if folder_length else ""
            leaf = "f" * (total_length - folder_length - (1 if folder else 0))
            return (folder.split("\\") if folder else []) + [leaf]

        cases = [  # (folder length, name length, refused?)
            (0, 10, False),
            (0, MAX_NAME_LENGTH, False),
            (0, MAX_NAME_LENGTH + 1, True),
            (100, MAX_NAME_LENGTH, False),
            (MAX_FOLDER_NAME_LENGTH, MAX_NAME_LENGTH, False),
            (MAX_FOLDER_NAME_LENGTH + 1, MAX_NAME_LENGTH, True),
        ]
        for row, (folder_length, total_length, refused) in enumerate(cases):
            components = name(folder_length, total_length)
            with self.subTest(row=row, folder=folder_length, total=total_length):
                self.assertEqual(total_length, len("\\".join(components)))
                self.assertEqual(folder_length, len("\\".join(components[:-1])))
                self.assertEqual(refused, bool(windows_names.path_problems(components)))

    def test_the_budget_counts_utf16_units(self):
        # Each of these characters takes two UTF-16 units.
        wide = "\U0001F600" * (MAX_NAME_LENGTH // 2) + "x" * (MAX_NAME_LENGTH % 2)
        self.assertEqual([], windows_names.path_problems([wide]))
        self.assertEqual(1, len(windows_names.path_problems([wide + "x"])))

    def test_the_budget_leaves_room_for_the_default_folder_under_the_longest_user_name(self):
        default = "C:\\Users\\" + "u" * 20 + "\\AppData\\Local\\Vyr\\VyrBrowserC\\"
        self.assertLessEqual(len(default), windows_names.INSTALL_FOLDER_BUDGET)
        self.assertEqual(windows_names.MAX_PATH_LENGTH, windows_names.INSTALL_FOLDER_BUDGET + MAX_NAME_LENGTH)


class CaseCollisions(unittest.TestCase):
    def test_names_one_on_windows_are_found_with_the_earlier_name(self):
        cases = [
            (["App\\a.txt", "App\\b.txt"], []),
            (["App\\Readme.txt", "App\\README.txt"], [("App\\README.txt", "App\\Readme.txt")]),
            (["App\\locales\\a", "App\\Locales\\b"], [("App\\Locales\\b", "App\\locales")]),
            (["App\\x\\1", "App\\x\\2", "app\\y"], [("app\\y", "App")]),
            (["App\\Ä", "App\\ä"], [("App\\ä", "App\\Ä")]),
        ]
        for row, (names, expected) in enumerate(cases):
            with self.subTest(row=row):
                self.assertEqual(expected, windows_names.case_collisions(names))


class CodePages(unittest.TestCase):
    def test_only_windows_ansi_code_pages_are_known(self):
        cases = [("ascii", None), ("cp936", 936), ("GBK", 936), ("cp932", 932), ("cp1252", 1252),
                 ("cp950", 950), ("utf-8", "unknown"), ("latin-1", "unknown"), ("shift_jis", "unknown"),
                 ("no-such-codec", "unknown")]
        for row, (codec, number) in enumerate(cases):
            with self.subTest(row=row, codec=codec):
                found = ansi_code_pages.ansi_code_page(codec)
                self.assertEqual(number, "unknown" if found is None else found[0])

    def test_a_name_the_code_page_cant_write_says_what_codepage_does(self):
        problems = ansi_code_pages.character_problems("浏览器", "ascii")
        self.assertEqual(1, len(problems))
        for words in ("'器浏览'", "--codepage", "cp936", "only on Windows whose ANSI code page"):
            self.assertIn(words, problems[0])
        self.assertEqual([], ansi_code_pages.character_problems("浏览器", "cp936"))

    def test_where_a_package_installs_names_the_code_page(self):
        self.assertIn("every Windows", ansi_code_pages.where_it_installs("ascii"))
        self.assertIn("ANSI code page is 936 (Chinese (Simplified))", ansi_code_pages.where_it_installs("cp936"))

    def test_record_names_fit_259_bytes_in_their_code_page(self):
        self.assertEqual([], ansi_code_pages.byte_length_problems("表" * 129, "cp936"))
        self.assertIn("260 bytes", ansi_code_pages.byte_length_problems("表" * 130, "cp936")[0])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
