"""Express install with the defaults, and closing the window while an install runs."""
import filecmp
import os
import subprocess
import time
import unittest

from install_checks import InstallChecks, browser_windows, windows_named
from installer_app import EXPRESS_INSTALL, INSTALL_DIR_WIN, MARK_KEY, TITLE, InstallerTestCase


class ExpressInstall(InstallerTestCase, InstallChecks):
    def test_installs_shows_finished_page_and_closes_about_two_seconds_later(self):
        self.app.reg_add(MARK_KEY, "INSTALLERROR", "REG_DWORD", "1")
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.screenshot("start", probe)
        clicked = time.time()
        self.app.click(EXPRESS_INSTALL, probe)

        pages = self.app.follow_install_pages(probe)
        closed = self.app.gone_at
        self.assertIn("finished", pages, f"pages seen: {pages}")
        self.assertNotIn("failed", pages, f"pages seen: {pages}")
        self.assertEqual({page: [] for page in pages}, self.app.controls_on, "controls over the install pages")
        shown = self.app.first_seen["finished"]
        print(f"\nfinished page seen {shown - clicked:.2f} s after the click; window closing "
              f"{closed - clicked:.2f} s after the click; pages seen: {pages}")
        # The finished page shows after the click, and the window stays 2 s after it.
        self.assertGreater(closed - clicked, 1.9, f"closed {closed - clicked:.2f} s after the click")
        self.assertLess(closed - shown, 6, f"closed {closed - shown:.2f} s after the finished page was seen")
        self.assertLess(shown - clicked, 60)

        self.assertEqual(0, self.app.wait_exit(process, 60))
        self.assert_installed()
        self.assert_no_failure_mark()
        self.assert_log_tells_the_run()

    def assert_log_tells_the_run(self):
        """The installer's own log: its version block's version, the Windows line, and the page
        the window closed on, as the window wrote it when it went."""
        with open(self.app.unix_path("C:\\users\\root\\Temp\\VyrDUduzo.log"), encoding="utf-8") as log_file:
            log = log_file.read()
        self.assertRegex(log, r"\] ==== installer 1\.0\.14\.0 started: .*\\VyrDUduzo\.exe\r?\n", log)
        self.assertRegex(log, r"\] Windows \d+\.\d+ build \d+.*, (workstation|server)\r?\n", log)
        self.assertIn("] window closed on the finished page", log)
        self.assertIn("] ==== installer ended, exit code 0", log)

    def test_closing_the_window_while_step_0_runs_lets_every_step_run(self):
        # Creating the package's many files keeps step 0 busy for seconds. The closer waits
        # in the prefix for step 0's package file and closes the window the moment it
        # appears; step 0 removes that file at its very end, so the file still there once
        # the window is gone shows that the window closed while step 0 ran.
        self.app.installer = os.environ["VYR_MANY_FILES_INSTALLER"]
        package = INSTALL_DIR_WIN + "SetupPacket.7z"
        process = self.app.start()
        probe = self.app.wait_window()
        self.assertTrue(windows_named(TITLE), "the window is not on the display's list")
        closer = subprocess.Popen(["wine", self.app.probe_path, "close-when", package], env=self.app.env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.app.processes.append(closer)
        self.assertEqual(b"waiting", closer.stdout.readline().strip(), "the closer found no window")
        self.app.click(EXPRESS_INSTALL, probe)
        self.assertEqual(0, self.app.wait_exit(closer, 60), "the closer found no window")
        wait_until(lambda: not windows_named(TITLE), 20, "the window gone")
        self.assertTrue(self.app.unix_exists(package), "step 0 no longer ran once the window had closed")
        self.assertIsNone(process.poll(), "the process ended with the window")

        self.assertEqual(0, self.app.wait_exit(process, 120))
        wait_until(browser_windows, 30, "the window of the browser launched just before the exit")
        self.assert_installed()
        self.assert_same_files(os.environ["VYR_MANY_FILES_TREE"], self.app.unix_path(INSTALL_DIR_WIN))

    def assert_same_files(self, packed_tree, install_dir):
        for folder, _, files in os.walk(packed_tree):
            for name in files:
                packed = os.path.join(folder, name)
                installed = os.path.join(install_dir, os.path.relpath(packed, packed_tree))
                self.assertTrue(os.path.isfile(installed), f"{installed} missing")
                self.assertTrue(filecmp.cmp(packed, installed, shallow=False), f"{installed} differs")


def wait_until(condition, timeout, what):
    deadline = time.time() + timeout
    while not condition():
        if time.time() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.02)


if __name__ == "__main__":
    unittest.main()
