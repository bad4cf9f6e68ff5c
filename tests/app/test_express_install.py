"""Express install with the defaults, and closing the window while an install runs."""
import time
import unittest

from install_checks import InstallChecks
from installer_app import EXPRESS_INSTALL, MARK_KEY, InstallerTestCase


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

    def test_closing_the_window_during_the_install_lets_every_step_run(self):
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(EXPRESS_INSTALL, probe)
        self.app.wine([self.app.probe_path, "close"])
        self.app.wait_for(lambda p: not p.found, 20, "the window gone")
        self.assertEqual(0, self.app.wait_exit(process, 60))
        self.assert_installed()


if __name__ == "__main__":
    unittest.main()
