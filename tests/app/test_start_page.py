"""The start page as it first shows, the licence box, and a second start."""
import subprocess
import time
import unittest

from installer_app import (CLOSE, CUSTOM_INSTALL, EXPRESS_INSTALL, INSTALL_DIR_WIN, LICENSE_BOX, TITLE,
                           InstallerTestCase)

WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000
WS_EX_TOPMOST = 0x8
START_CONTROLS = [930, 931, 932, 949, 966]
LICENSE_LABEL = (60, 390)
LICENSE_PAGE = "http://www.vyrbrowser.com/xukexieyi.html"
# Areas (w, h, x, y) of the start page and the skin images they must show: the background
# above the controls, the express-install and custom-install buttons in their first frame.
SKIN_AREAS = [
    ((560, 200, 0, 22), ["skin_start_background.png"]),
    ((172, 51, 214, 234), ["skin_start_background.png", "skin_express_install.png"]),
    ((85, 26, 507, 372), ["skin_start_background.png", "skin_custom_install.png"]),
]
COMPATIBILITY_KEY = r"HKCU\Software\Microsoft\Windows NT\CurrentVersion\AppCompatFlags\Compatibility Assistant\Persisted"


def x_windows_named(name):
    """Top-level X windows whose name contains `name`, with their sizes."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True).stdout.decode("utf-8", "replace")
    found = []
    for line in tree.splitlines():
        if f'"{name}"' in line and "has no name" not in line:
            size = line.split(")")[-1].split()[0] if ")" in line else ""
            found.append((line.strip(), size.split("+")[0]))
    return found


class StartPage(InstallerTestCase):
    def test_borderless_topmost_600_by_400_window_with_start_controls(self):
        self.app.reg_add(COMPATIBILITY_KEY, "Probe", "REG_DWORD", "0")
        self.app.start()
        probe = self.app.wait_window()
        w = probe.window
        shot = self.app.screenshot("start", probe)
        for area, skin in SKIN_AREAS:
            self.assertLess(self.app.rmse_to_skin(shot, area, skin), 0.02, f"{area} does not show {skin}")
        self.assertEqual(TITLE, w["title"])
        self.assertEqual(("600", "400", "600", "400"), (w["w"], w["h"], w["cw"], w["ch"]), w)
        style, exstyle = int(w["style"], 16), int(w["exstyle"], 16)
        self.assertTrue(style & WS_POPUP, hex(style))
        self.assertFalse(style & (WS_CAPTION | WS_THICKFRAME), f"frame styles in {hex(style)}")
        self.assertTrue(exstyle & WS_EX_TOPMOST, hex(exstyle))
        self.assertNotEqual("0", w["region"], "no window region")
        self.assertEqual(("600", "400"), (w["rw"], w["rh"]), w)
        self.assertEqual(START_CONTROLS, probe.visible_ids())
        self.assertEqual([(600, 400)], [tuple(map(int, size.split("x"))) for _, size in x_windows_named(TITLE)])
        for control_id in (945, 946, 947, 949, 950):
            self.assertEqual("1", probe.child(control_id)["checked"], f"box {control_id}")
        self.assertEqual(("1", "0"), (probe.child(931)["enabled"], probe.child(at=(120, 210))["visible"]))

        compatibility = self.app.reg_values(COMPATIBILITY_KEY)
        exe = self.app.windows_path(self.app.installer)
        self.assertEqual(("REG_DWORD", "0x1"), compatibility.get(exe), compatibility)

        self.app.click(CLOSE, probe)
        self.assertEqual(0, self.app.wait_exit(self.app.processes[0], 20))

    def test_unchecked_licence_box_blocks_install_and_options(self):
        self.assertIsNone(self.app.reg_values(COMPATIBILITY_KEY))
        self.app.record_web_addresses()
        process = self.app.start()
        probe = self.app.wait_window()
        # The licence label is a link: the hand shows over it, a click opens the licence
        # page and leaves the box alone.
        self.assertNotEqual(self.app.cursor_at((150, 150), probe), self.app.cursor_at(LICENSE_LABEL, probe))
        self.app.click(LICENSE_LABEL, probe)
        self.app.wait_for(lambda p: self.app.opened_addresses(), 20, "the licence page opened")
        self.assertEqual([LICENSE_PAGE], self.app.opened_addresses())
        self.assertEqual("1", self.app.probe().child(949)["checked"])
        self.app.click(LICENSE_BOX, probe)
        # A loaded machine may take a moment to handle the click.
        probe = self.app.wait_for(lambda p: p.child(949)["checked"] == "0", 10, "the licence box unchecked")
        self.app.screenshot("licence-unchecked", probe)
        self.app.click(CUSTOM_INSTALL, probe)
        self.app.click(EXPRESS_INSTALL, probe)
        time.sleep(1)
        probe = self.app.probe()
        self.assertEqual("400", probe.window["h"])
        self.assertEqual(START_CONTROLS, probe.visible_ids())
        self.assertFalse(self.app.unix_exists(INSTALL_DIR_WIN), "an install started without the licence box")
        self.app.click(LICENSE_BOX, probe)
        self.assertEqual("1", self.app.probe().child(949)["checked"])
        self.assertIsNone(self.app.reg_values(COMPATIBILITY_KEY), "the compatibility key was created")
        self.app.click(CLOSE, probe)
        self.assertEqual(0, self.app.wait_exit(process, 20))

    def test_without_a_display_the_window_cannot_be_created_and_the_exit_code_is_1(self):
        process = self.app.start(without_display=True)
        self.assertEqual(1, self.app.wait_exit(process, 60))
        self.assertFalse(self.app.unix_exists(INSTALL_DIR_WIN))

    def test_second_start_raises_the_first_window_and_exits_without_one(self):
        first = self.app.start()
        self.app.wait_window()
        self.app.wine([self.app.probe_path, "minimize"])
        self.app.wait_for(lambda p: p.window.get("iconic") == "1", 10, "the window minimised")

        second = self.app.start()
        self.assertEqual(0, self.app.wait_exit(second, 30))
        probe = self.app.wait_for(lambda p: p.window.get("iconic") == "0", 10, "the window restored")
        self.assertEqual("1", probe.window["visible"])
        self.assertEqual(1, len(x_windows_named(TITLE)), x_windows_named(TITLE))
        self.assertIsNone(first.poll(), "the first installer ended")
        self.app.click(CLOSE, probe)
        self.assertEqual(0, self.app.wait_exit(first, 20))


if __name__ == "__main__":
    unittest.main()
