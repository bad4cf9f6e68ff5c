"""The install-directory box: the verdict line and the install button, and installing into
a folder that already holds a person's files."""
import os
import time
import unittest

from install_checks import InstallChecks
from installer_app import CUSTOM_INSTALL, DIRECTORY_BOX, EXPRESS_INSTALL, InstallerTestCase

FREE_SPACE_LINE = (380, 323)
LINE_AREA = (250, 20, 380, 323)


class DirectoryBox(InstallerTestCase, InstallChecks):
    def open_options(self):
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(CUSTOM_INSTALL, probe)
        self.app.wait_for(lambda p: p.window.get("h") == "464", 10, "the options page")
        time.sleep(0.3)
        return process, self.app.probe()

    def enter_directory(self, probe, text):
        self.app.click(DIRECTORY_BOX, probe)
        self.app.key("End", "shift+Home", "BackSpace")
        self.app.type_text(text)
        return self.app.probe()

    def test_verdict_line_and_install_button_follow_the_typed_path(self):
        process, probe = self.open_options()
        cases = [
            # typed, expected line (regular expression), button enabled, red text
            (r"C:\bad|name", r"^请选择一个正确的目录路径$", "0", True),
            ("relative", r"^请选择一个正确的目录路径$", "0", True),
            (r"C:\VyrTarget\sub", r"^剩余空间: \d+\.\d\d(GB|MB)$", "1", False),
            (r"Q:\nowhere", r"^当前选择目录没有写权限, 请选择另一个目录$", "0", True),
            ("C:/forward/slashes", r"^剩余空间: \d+\.\d\d(GB|MB)$", "1", False),
        ]
        for row, (typed, expected, enabled, red) in enumerate(cases):
            probe = self.enter_directory(probe, typed)
            self.assertEqual(typed, probe.child(977)["text"], f"row {row}")
            line = probe.child(at=FREE_SPACE_LINE)
            self.assertRegex(line["text"], expected, f"row {row}: typed {typed}")
            self.assertEqual(enabled, probe.child(931)["enabled"], f"row {row}: typed {typed}")
            shot = self.app.screenshot(f"directory-row{row}", probe)
            red_pixels = self.app.count_tinted(shot, LINE_AREA, "red")
            if red:
                self.assertGreater(red_pixels, 30, f"row {row}: the refusal is not drawn in red")
            else:
                self.assertLess(red_pixels, 5, f"row {row}: the free space is drawn in red")
        self.app.wine([self.app.probe_path, "close"])
        self.assertEqual(0, self.app.wait_exit(process, 20))

    def test_installs_twice_into_a_folder_with_a_persons_files_and_keeps_them(self):
        """The second installer proposes the recorded folder; one click on express install
        clears the earlier install there, and only that."""
        folder = self.app.unix_path(r"C:\users\root\Documents\Mine")
        own = {"notes.txt": "my notes", os.path.join("Letters", "letter.txt"): "dear friend",
               os.path.join("Data", "kept.txt"): "kept", "SetupPacket.7z.bak": "mine too"}
        for name, text in own.items():
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
        process, probe = self.open_options()
        probe = self.enter_directory(probe, r"C:\users\root\Documents\Mine")
        self.assertEqual("1", probe.child(931)["enabled"])
        self.app.click(EXPRESS_INSTALL, probe)
        self.app.follow_install_pages(probe)
        self.assertEqual(0, self.app.wait_exit(process, 60))
        self.assert_installed(directory="C:\\users\\root\\Documents\\Mine\\")
        stale = os.path.join(folder, "App", "stale.dll")
        with open(stale, "w") as f:
            f.write("left by the earlier version")

        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(CUSTOM_INSTALL, probe)
        probe = self.app.wait_for(lambda p: p.window.get("h") == "464", 10, "the options page")
        self.assertEqual(r"C:\users\root\Documents\Mine", probe.child(977)["text"].rstrip("\\"),
                         "the next installer proposes the recorded folder")
        self.app.click(EXPRESS_INSTALL, probe)
        pages = self.app.follow_install_pages(probe)
        self.assertIn("finished", pages, f"pages seen: {pages}")
        self.assertEqual(0, self.app.wait_exit(process, 60))
        self.assertFalse(os.path.exists(stale), "the earlier install's files are cleared")
        for name, text in own.items():
            with open(os.path.join(folder, name)) as f:
                self.assertEqual(text, f.read(), name)

if __name__ == "__main__":
    unittest.main()
