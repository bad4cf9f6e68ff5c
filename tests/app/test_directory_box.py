"""The install-directory box: the verdict line and the install button, and installing into
a folder that already holds a person's files."""
import os
import time
import unittest

from install_checks import InstallChecks
from installer_app import CUSTOM_INSTALL, DIRECTORY_BOX, EXPRESS_INSTALL, InstallerTestCase

FREE_SPACE_LINE = (380, 323)
LINE_AREA = (250, 20, 380, 323)
CHANGE_DIRECTORY = (548, 329)
FREE_SPACE = r"^剩余空间: \d+\.\d\d(GB|MB)$"
NO_WRITE_PERMISSION = "当前选择目录没有写权限, 请选择另一个目录"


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
            (r"C:\VyrTarget\sub", FREE_SPACE, "1", False),
            (r"Q:\nowhere", f"^{NO_WRITE_PERMISSION}$", "0", True),
            ("C:/forward/slashes", FREE_SPACE, "1", False),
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

    def pick_in_folder_picker(self, probe, folder_path, answer):
        """Opens the picker with "更改目录", walks its folder tree by keyboard (the tree's
        type-ahead selects an item, Right opens it) and answers with a key (Return: OK,
        Escape: Cancel)."""
        self.app.click(CHANGE_DIRECTORY, probe)
        dialog = self.app.wait_for_dialog(shown=True)
        self.assertEqual("SysTreeView32", dialog.get("focus"), dialog)
        for depth, name in enumerate(folder_path):
            if depth:
                self.app.key("Right")
            self.app.type_text(name)
        self.app.screenshot(f"picker-{answer}", probe)
        self.app.key(answer)
        self.app.wait_for_dialog(shown=False)
        return self.app.probe()

    def test_folder_picker_ok_fills_the_box_and_cancel_changes_nothing(self):
        os.makedirs(self.app.unix_path(r"C:\users\root\Documents\Picked"))
        process, probe = self.open_options()
        # A refused directory first, so that the line and the button show whether the check
        # ran again for the picked folder.
        probe = self.enter_directory(probe, r"Q:\nowhere")
        before = (probe.child(977)["text"], probe.child(at=FREE_SPACE_LINE)["text"], probe.child(931)["enabled"])
        self.assertEqual((r"Q:\nowhere", NO_WRITE_PERMISSION, "0"), before)

        probe = self.pick_in_folder_picker(probe, ["Documents", "Picked"], "Escape")
        after_cancel = (probe.child(977)["text"], probe.child(at=FREE_SPACE_LINE)["text"], probe.child(931)["enabled"])
        self.assertEqual(before, after_cancel, "Cancel changed the box")

        probe = self.pick_in_folder_picker(probe, ["Documents", "Picked"], "Return")
        self.assertEqual(r"C:\users\root\Documents\Picked\VyrBrowserC", probe.child(977)["text"])
        self.assertRegex(probe.child(at=FREE_SPACE_LINE)["text"], FREE_SPACE)
        self.assertEqual("1", probe.child(931)["enabled"])
        shot = self.app.screenshot("picked", probe)
        self.assertLess(self.app.count_tinted(shot, LINE_AREA, "red"), 5, "the free space is drawn in red")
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
        # A file of the earlier version that the new package no longer carries: on the
        # earlier install's list of written files, so the reinstall removes it.
        stale = os.path.join(folder, "App", "stale.dll")
        with open(stale, "w") as f:
            f.write("left by the earlier version")
        with open(os.path.join(folder, "App", "VyrInstalledFiles.txt"), "ab") as f:
            f.write("App\\stale.dll\r\n".encode("utf-16-le"))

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
