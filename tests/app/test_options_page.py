"""The options page: growing and shrinking, the option boxes and their labels."""
import time
import unittest

from install_checks import SHORTCUTS, InstallChecks
from installer_app import (CUSTOM_INSTALL, DEFAULT_BROWSER_BOX, DESKTOP_BOX, EXPRESS_INSTALL, HIDE_OPTIONS,
                           JOIN_UX_BOX, InstallerTestCase)

START_CONTROLS = [930, 931, 932, 949, 966]
OPTION_CONTROLS = [930, 931, 933, 935, 945, 946, 947, 950, 961, 962, 963, 967, 977]
FREE_SPACE_LINE = (380, 323)
DESKTOP_LABEL = (45, 362)
TASKBAR_LABEL = (175, 362)
DEFAULT_BROWSER_LABEL = (285, 362)
JOIN_UX_LABEL = (390, 362)


class OptionsPage(InstallerTestCase, InstallChecks):
    def open_options(self):
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(CUSTOM_INSTALL, probe)
        probe = self.app.wait_for(lambda p: p.window.get("h") == "464", 10, "the window at 464 pixels")
        time.sleep(0.3)
        return process, self.app.probe()

    def test_grows_to_464_and_back_to_400_with_each_page_controls(self):
        process, probe = self.open_options()
        shot = self.app.screenshot("options", probe)
        self.assertEqual(("600", "464", "464"), (probe.window["w"], probe.window["h"], probe.window["rh"]))
        strip = self.app.rmse_to_bottom_row(shot, "skin_options_background.png", 400, 64)
        self.assertLess(strip, 0.05, "the strip below the skin is not the skin's bottom band carried down")
        self.assertEqual(OPTION_CONTROLS, probe.visible_ids())
        line = probe.child(at=FREE_SPACE_LINE)
        self.assertEqual("1", line["visible"])
        self.assertRegex(line["text"], r"^剩余空间: \d+\.\d\d(GB|MB)$")

        self.app.click(HIDE_OPTIONS, probe)
        probe = self.app.wait_for(lambda p: p.window.get("h") == "400", 10, "the window at 400 pixels")
        time.sleep(0.3)
        probe = self.app.probe()
        self.app.screenshot("start-again", probe)
        self.assertEqual("400", probe.window["rh"])
        self.assertEqual(START_CONTROLS, probe.visible_ids())
        self.assertEqual("0", probe.child(at=FREE_SPACE_LINE)["visible"])

        # Back to the options, leave only the programme box unchecked: it changes nothing.
        self.app.click(CUSTOM_INSTALL, probe)
        probe = self.app.wait_for(lambda p: p.window.get("h") == "464", 10, "the window at 464 pixels again")
        self.app.click(JOIN_UX_BOX, probe)
        self.assertEqual("0", self.app.probe().child(950)["checked"])
        self.app.click(EXPRESS_INSTALL, probe)
        heights = set()
        while True:
            probe = self.app.probe()
            if not probe.found:
                break
            heights.add(int(probe.window["h"]))
            if probe.window["h"] == "400" and probe.window["rh"] == "400":
                break
        self.assertIn(400, heights, f"heights seen while shrinking: {sorted(heights)}")
        self.assertTrue(heights <= {464, 444, 424, 404, 400}, f"heights seen: {sorted(heights)}")
        pages = self.app.follow_install_pages(probe)
        self.assertIn("finished", pages, f"pages seen: {pages}")
        self.assertEqual({page: [] for page in pages}, self.app.controls_on, "controls over the install pages")
        self.assertEqual(0, self.app.wait_exit(process, 60))
        self.assert_installed()

    def test_unchecked_desktop_taskbar_and_default_browser_boxes_leave_their_steps_out(self):
        process, probe = self.open_options()
        for label, box in ((DESKTOP_LABEL, 945), (TASKBAR_LABEL, 946), (DEFAULT_BROWSER_LABEL, 947)):
            for expected in ("0", "1"):
                self.app.click(label, probe)
                self.assertEqual(expected, self.app.probe().child(box)["checked"], f"label at {label}, box {box}")
        self.app.click(DESKTOP_BOX, probe)           # the box itself
        self.app.click(TASKBAR_LABEL, probe)         # its label toggles it too
        self.app.click(DEFAULT_BROWSER_BOX, probe)
        self.app.click(JOIN_UX_LABEL, probe)         # the programme label toggles nothing
        probe = self.app.probe()
        self.app.screenshot("options-unchecked", probe)
        checked = {i: probe.child(i)["checked"] for i in (945, 946, 947, 949, 950)}
        self.assertEqual({945: "0", 946: "0", 947: "0", 949: "1", 950: "1"}, checked)

        self.app.click(EXPRESS_INSTALL, probe)
        pages = self.app.follow_install_pages(probe)
        self.assertIn("finished", pages, f"pages seen: {pages}")
        self.assertEqual({page: [] for page in pages}, self.app.controls_on, "controls over the install pages")
        self.assertEqual(0, self.app.wait_exit(process, 60))
        self.assert_installed(shortcuts=set(SHORTCUTS) - {"desktop", "quick launch"})


if __name__ == "__main__":
    unittest.main()
