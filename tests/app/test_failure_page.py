"""The failure page: with an installer that carries a corrupt package (step 0 fails), with
an installer whose carried package was damaged after the build, and after the finished page
when a later step fails."""
import glob
import os
import re
import time
import unittest

from install_checks import SHORTCUTS, browser_windows, shortcuts_present
from installer_app import (BUILD, CLOSE, CUSTOM_INSTALL, EXPRESS_INSTALL, FEEDBACK_LINK, HIDE_OPTIONS,
                           INSTALL_DIR_WIN, MARK_KEY, UNINSTALL_KEY, InstallerTestCase)

FIRST_TEXT_AREA = (400, 80, 195, 295)   # the three red lines at (200, 300), (200, 340), (200, 360)
TITLE_AREA = (60, 16, 278, 318)         # "安装失败" at (280, 320)
LINK_AREA = (140, 16, 238, 338)         # the link at (240, 340)
LAST_REMEDY_AREA = (400, 16, 195, 357)  # the last remedy line at (200, 360), below the link
LICENSE_LABEL = (60, 390)
FORUM = "http://www.vyrbrowser.com/forum.php"


class FailurePage(InstallerTestCase):
    def setUp(self):
        super().setUp()
        self.app.installer = os.environ["VYR_CORRUPT_INSTALLER"]
        self.app.record_web_addresses()

    def fail_once(self, process_probe=None):
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(EXPRESS_INSTALL, probe)
        pages = self.app.follow_install_pages(probe, until_gone=False, timeout=60)
        self.assertEqual("failed", pages[-1], f"pages seen: {pages}")
        time.sleep(0.5)
        return process, self.app.probe()

    def mark(self):
        return (self.app.reg_values(MARK_KEY) or {}).get("INSTALLERROR")

    def test_first_failure_shows_remedies_and_writes_the_mark_then_the_next_shows_the_link(self):
        process, probe = self.fail_once()
        self.assertEqual([930], probe.visible_ids())
        shot = self.app.screenshot("first-failure", probe)
        self.assertGreater(self.app.count_tinted(shot, FIRST_TEXT_AREA, "red"), 150, "no red remedies")
        self.assertEqual(0, self.app.count_tinted(shot, FIRST_TEXT_AREA, "blue"))
        self.assertEqual(("REG_DWORD", "0x1"), self.mark())
        self.app.click(CLOSE, probe)
        self.assertEqual(0, self.app.wait_exit(process, 20))

        process, probe = self.fail_once()
        shot = self.app.screenshot("repeated-failure", probe)
        self.assertGreater(self.app.count_tinted(shot, TITLE_AREA, "blue"), 20, "no blue title")
        self.assertGreater(self.app.count_tinted(shot, LINK_AREA, "red"), 40, "no red link")
        self.assertEqual(0, self.app.count_tinted(shot, LAST_REMEDY_AREA, "red"), "remedies drawn too")
        self.assertEqual(("REG_DWORD", "0x1"), self.mark())

        elsewhere = self.app.cursor_at((150, 150), probe)
        over_link = self.app.cursor_at(FEEDBACK_LINK, probe)
        self.assertNotEqual(elsewhere, over_link, "the cursor does not change over the link")
        self.assertEqual(elsewhere, self.app.cursor_at((150, 250), probe))
        self.app.click(FEEDBACK_LINK, probe)
        self.app.wait_for(lambda p: FORUM in self.app.opened_addresses(), 20, "the forum address opened")
        self.assertEqual([FORUM], self.app.opened_addresses())
        self.app.click(CLOSE, probe)
        self.assertEqual(0, self.app.wait_exit(process, 20))

    def test_failed_install_from_the_options_page_can_be_retried(self):
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(CUSTOM_INSTALL, probe)
        probe = self.app.wait_for(lambda p: p.window.get("h") == "464", 10, "the options page")
        self.app.click(EXPRESS_INSTALL, probe)
        pages = self.app.follow_install_pages(probe, until_gone=False, timeout=60)
        self.assertEqual("failed", pages[-1])
        time.sleep(0.5)
        probe = self.app.probe()
        self.app.screenshot("failure-from-options", probe)
        self.assertIn(935, probe.visible_ids(), "the options controls did not come back")
        self.assertEqual(("REG_DWORD", "0x1"), self.mark())

        self.app.click(HIDE_OPTIONS, probe)
        probe = self.app.wait_for(lambda p: 931 in p.visible_ids(), 10, "the start controls back")
        self.assertEqual([930, 931, 932, 949, 966], probe.visible_ids())
        hand = self.app.cursor_at(LICENSE_LABEL, probe)  # the licence label shows the hand
        self.app.click(EXPRESS_INSTALL, probe)
        pages = self.app.follow_install_pages(probe, until_gone=False, timeout=60)
        self.assertEqual("failed", pages[-1])
        time.sleep(0.5)
        probe = self.app.probe()
        shot = self.app.screenshot("second-failure", probe)
        self.assertGreater(self.app.count_tinted(shot, TITLE_AREA, "blue"), 20, "the retry did not report")
        self.assertEqual(hand, self.app.cursor_at(FEEDBACK_LINK, probe), "no hand over the link")
        self.assertNotEqual(hand, self.app.cursor_at((150, 150), probe))
        self.app.click(CLOSE, probe)
        self.assertEqual(0, self.app.wait_exit(process, 20))


def damaged_copy(installer, package, folder, distance_from_end):
    """A copy of the installer with one byte of its carried package changed, the way a bad
    disk or download changes it: the package's bytes are found inside the program."""
    with open(installer, "rb") as f:
        program = bytearray(f.read())
    with open(package, "rb") as f:
        carried = f.read()
    start = program.find(carried)
    assert start > 0 and program.find(carried, start + 1) < 0, "the package is not in the program once"
    program[start + len(carried) - distance_from_end] ^= 0x20
    copy = os.path.join(folder, "VyrDUduzoDamaged.exe")
    with open(copy, "wb") as f:
        f.write(program)
    return copy


class DamagedInstaller(InstallerTestCase):
    EARLIER_INSTALL = {r"App\VyrBrowserC.exe": b"MZ earlier browser", r"User Data\Local State": b"{}",
                       "notes.txt": b"a person's own file"}

    def test_a_damaged_package_shows_the_failure_page_and_leaves_an_earlier_install_as_it_was(self):
        for name, data in self.EARLIER_INSTALL.items():
            path = self.app.unix_path(INSTALL_DIR_WIN + name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        package = os.path.join(os.path.abspath(BUILD), "demo", "demo-package.lzma")
        self.app.installer = damaged_copy(self.app.installer, package, self.app.scratch, 40)

        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(EXPRESS_INSTALL, probe)
        pages = self.app.follow_install_pages(probe, until_gone=False, timeout=60)
        self.assertEqual("failed", pages[-1], f"pages seen: {pages}")
        self.app.click(CLOSE, self.app.probe())
        self.assertEqual(0, self.app.wait_exit(process, 20))

        folder = self.app.unix_path(INSTALL_DIR_WIN)
        found = {os.path.relpath(os.path.join(d, n), folder).replace("/", "\\")
                 for d, _, names in os.walk(folder) for n in names}
        self.assertEqual(set(self.EARLIER_INSTALL), found, "files were written or removed")
        for name, data in self.EARLIER_INSTALL.items():
            with open(self.app.unix_path(INSTALL_DIR_WIN + name), "rb") as f:
                self.assertEqual(data, f.read(), name)
        self.assertNotIn("InstallLocation", self.app.reg_values(UNINSTALL_KEY) or {})
        with open(self.app.unix_path(r"C:\users\root\Temp\VyrDUduzo.log"), encoding="utf-8") as f:
            log = f.read()
        self.assertRegex(log, r"carried package: DAMAGED, check value \(XXH3-64\) expected [0-9a-f]{16}, "
                              r"found [0-9a-f]{16}")
        expected, found_value = re.search(r"expected ([0-9a-f]{16}), found ([0-9a-f]{16})", log).groups()
        self.assertNotEqual(expected, found_value)
        self.assertIn("install failed at step 0 (unpack the package): error 23: ", log)


class FailureAfterTheFinishedPage(InstallerTestCase):
    def test_a_later_step_failing_turns_the_finished_page_into_the_failure_page_which_still_closes(self):
        # A folder where step 4 saves its first shortcut makes that save fail, right after
        # step 1 has shown the finished page.
        blocker = self.app.unix_path(SHORTCUTS["start menu"])
        os.makedirs(blocker)
        self.app.reg_add(MARK_KEY, "INSTALLERROR", "REG_DWORD", "1")
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(EXPRESS_INSTALL, probe)

        pages = self.app.follow_install_pages(probe)  # returns once the window has closed by itself
        self.assertEqual("failed", pages[-1], f"pages seen: {pages}")
        self.assertEqual(0, self.app.wait_exit(process, 60))

        # Step 1 ran and its finished page removed the mark; the failure after it wrote the
        # mark again and so showed the first variant, the remedies.
        self.assertIn("InstallLocation", self.app.reg_values(UNINSTALL_KEY) or {})
        self.assertEqual(("REG_DWORD", "0x1"), (self.app.reg_values(MARK_KEY) or {}).get("INSTALLERROR"))
        shot = glob.glob(os.path.join(self.app.shots, "*-failed.png"))[0]
        self.assertGreater(self.app.count_tinted(shot, FIRST_TEXT_AREA, "red"), 150, "no red remedies")
        self.assertEqual(0, self.app.count_tinted(shot, TITLE_AREA, "blue"), "the repeated-failure title shows")

        # No step after the failed one ran, and the folder in the way is still there.
        self.assertEqual({"start menu"}, shortcuts_present(self.app))
        self.assertTrue(os.path.isdir(blocker))
        self.assertEqual({}, browser_windows(), "the browser was launched")


if __name__ == "__main__":
    unittest.main()
