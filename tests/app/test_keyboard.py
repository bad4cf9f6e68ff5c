"""The window with the keyboard alone, and what a screen reader is given: every control's
name, the focus moving in reading order, Enter, Space and Esc on each page, and the focus
cue, which shows only once the keyboard has been used."""
import contextlib
import os
import subprocess
import threading
import time
import unittest

from install_checks import SHORTCUTS, InstallChecks
from installer_app import INSTALL_DIR_WIN, LICENSE_BOX, InstallerTestCase

# Every skinned control's window text: the words a person sees on it or beside it (the
# hide-options button shows the custom-install words with its arrow turned).
NAMES = {930: "关闭", 931: "极速安装", 932: "自定义安装", 933: "更改目录", 935: "自定义安装",
         945: "添加到桌面快捷方式", 946: "添加到任务栏", 947: "设为默认浏览器", 949: "同意用户许可协议",
         950: "加入用户体验计划"}
START_TAB_ORDER = [949, 932, 930, 931]  # from the express-install button
OPTIONS_TAB_ORDER = [930, 931, 977, 933, 945, 946, 947, 950, 935]  # from the hide-options button
# Areas (w, h, x, y) where the focus cue would show, and the skin drawn there without it.
EXPRESS_AREA = (172, 51, 214, 234)
EXPRESS_SKIN = ["skin_start_background.png", "skin_express_install.png"]
LICENSE_BOX_AREA = (15, 15, 13, 380)
DESKTOP_BOX_AREA = (15, 15, 11, 354)
TASKBAR_BOX_AREA = (15, 15, 146, 354)
UNTICKED_BOX_SKIN = ["skin_start_background.png", "skin_check_box.png"]
FREE_SPACE_TEXT_AREA = (120, 16, 381, 324)  # the free-space line's text over the directory box
RESTING_POINT = (300, 120)  # bare skin: no control under the pointer shows its hover frame
CUE_SEEN = 0.03             # RMSE above which an area differs by a drawn focus cue


@contextlib.contextmanager
def pressing_again_and_again(key, period=0.25):
    """Presses `key` every `period` seconds while the block runs."""
    stop = threading.Event()

    def press():
        while not stop.wait(period):
            subprocess.run(["xdotool", "key", key], check=False)

    presser = threading.Thread(target=press)
    presser.start()
    try:
        yield
    finally:
        stop.set()
        presser.join()


def focus(probe):
    return int(probe.window["focus"])


class Keyboard(InstallerTestCase, InstallChecks):
    def open_window(self):
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.move(RESTING_POINT, probe)
        time.sleep(0.3)
        return process, self.app.probe()

    def press(self, *keys):
        self.app.key(*keys)
        return self.app.probe()

    def tab_walk(self, count, key="Tab"):
        return [focus(self.press(key)) for _ in range(count)]

    def area_difference(self, shot_a, shot_b, area):
        w, h, x, y = area
        crops = []
        for index, shot in enumerate((shot_a, shot_b)):
            crop = os.path.join(self.app.scratch, f"area-{index}.png")
            subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", crop], check=True)
            crops.append(crop)
        return self.app.rmse(*crops)

    def finish_install(self, process, probe, shortcuts=frozenset(SHORTCUTS)):
        pages = self.app.follow_install_pages(probe)
        self.assertIn("finished", pages, f"pages seen: {pages}")
        self.assertEqual(0, self.app.wait_exit(process, 60))
        self.assert_installed(shortcuts=shortcuts)

    def test_express_install_with_return_alone(self):
        process, probe = self.open_window()
        self.assertEqual(931, focus(probe), "the express-install button has the focus when the window opens")
        self.assertEqual(NAMES, {i: probe.child(i)["text"] for i in NAMES}, "names a screen reader reads")
        shot = self.app.screenshot("opened-no-focus-cue", probe)
        self.assertLess(self.app.rmse_to_skin(shot, EXPRESS_AREA, EXPRESS_SKIN), 0.02,
                        "a focus cue shows before the keyboard was used")
        # Esc, pressed again and again from the click on until the window is gone, is ignored
        # while installing and on the finished page, which closes by itself 2 s after it shows.
        clicked = time.time()
        self.app.key("Return")
        with pressing_again_and_again("Escape"):
            pages = self.app.follow_install_pages(probe)
        self.assertIn("finished", pages, f"pages seen: {pages}")
        before_finished = max([clicked] + [seen for page, seen in self.app.last_seen.items() if page != "finished"])
        self.assertGreater(self.app.gone_at - before_finished, 1.95,
                           "the window went sooner after the finished page showed than the page closes by itself")
        self.assertEqual(0, self.app.wait_exit(process, 60))
        self.assert_installed()

    def test_custom_install_with_two_boxes_unticked_by_tab_space_and_return(self):
        process, probe = self.open_window()
        before = self.app.screenshot("opened", probe)
        self.assertEqual(START_TAB_ORDER, self.tab_walk(4))
        self.assertEqual([930, 932], self.tab_walk(2, "shift+Tab"))
        probe = self.press("shift+Tab")
        self.assertEqual(949, focus(probe))
        self.app.move(RESTING_POINT, probe)
        on_box = self.app.screenshot("focus-cue-on-licence-box", probe)
        self.assertGreater(self.area_difference(before, on_box, LICENSE_BOX_AREA), CUE_SEEN,
                           "no focus cue on the focused licence box")
        self.assertLess(self.app.rmse_to_skin(on_box, EXPRESS_AREA, EXPRESS_SKIN), 0.02,
                        "the cue stayed on the express-install button")
        probe = self.press("shift+Tab")
        self.assertEqual(931, focus(probe))
        on_button = self.app.screenshot("focus-cue-on-express-install", probe)
        self.assertGreater(self.app.rmse_to_skin(on_button, EXPRESS_AREA, EXPRESS_SKIN), CUE_SEEN,
                           "no focus cue on the focused express-install button")

        self.press("Tab", "Tab")
        probe = self.press("space")  # the custom-install button
        probe = self.app.wait_for(lambda p: p.window.get("h") == "464", 10, "the options page")
        self.assertEqual(935, focus(probe), "the focus is on the button that took the pressed one's place")
        self.assertEqual(NAMES, {i: probe.child(i)["text"] for i in NAMES})
        options = self.app.screenshot("options-page", probe)
        self.assertEqual(OPTIONS_TAB_ORDER, self.tab_walk(9))
        self.app.move(RESTING_POINT, probe)
        around = self.app.screenshot("options-page-after-a-round-of-tab", probe)
        self.assertLess(self.area_difference(options, around, FREE_SPACE_TEXT_AREA), 0.01,
                        "the free-space line lost its text when the focus passed the directory box")

        self.assertEqual([950, 947, 946, 945], self.tab_walk(4, "shift+Tab"))
        self.press("space")
        self.assertEqual(946, focus(self.press("Tab")))
        probe = self.press("space")
        self.app.move(RESTING_POINT, probe)
        shot = self.app.screenshot("focus-cue-on-unticked-taskbar-box", probe)
        checked = {i: probe.child(i)["checked"] for i in (945, 946, 947, 949, 950)}
        self.assertEqual({945: "0", 946: "0", 947: "1", 949: "1", 950: "1"}, checked)
        self.assertGreater(self.app.rmse_to_skin(shot, TASKBAR_BOX_AREA, UNTICKED_BOX_SKIN), CUE_SEEN,
                           "no focus cue on the focused taskbar box")
        self.assertLess(self.app.rmse_to_skin(shot, DESKTOP_BOX_AREA, UNTICKED_BOX_SKIN), 0.02,
                        "the cue stayed on the desktop box")

        probe = self.press("Return")  # from a box: the default button
        self.finish_install(process, probe, shortcuts=set(SHORTCUTS) - {"desktop", "quick launch"})

    def test_a_mouse_user_never_sees_the_focus_cue(self):
        process, probe = self.open_window()
        before = self.app.screenshot("opened", probe)
        self.app.click(LICENSE_BOX, probe)
        self.app.click(LICENSE_BOX, probe)
        self.app.move(RESTING_POINT, probe)
        time.sleep(0.3)
        probe = self.app.probe()
        self.assertEqual(949, focus(probe), "a click gives the box the focus")
        self.assertEqual("1", probe.child(949)["checked"])
        shot = self.app.screenshot("clicked-box-no-focus-cue", probe)
        self.assertLess(self.area_difference(before, shot, LICENSE_BOX_AREA), 0.01, "a focus cue after clicks")
        self.press("Escape")
        self.assertEqual(0, self.app.wait_exit(process, 20))

    def test_escape_closes_the_start_and_the_options_page(self):
        # Enter on the focused custom-install button opens the options, not the install.
        for keys in ((), ("Tab", "Tab", "Return")):
            with self.subTest(keys=keys):
                process, probe = self.open_window()
                for key in keys:
                    probe = self.press(key)
                self.assertEqual("464" if keys else "400", probe.window["h"])
                self.press("Escape")
                self.assertEqual(0, self.app.wait_exit(process, 20))
                self.assertFalse(self.app.unix_exists(INSTALL_DIR_WIN + "App"), "Esc installed")

    def test_return_installs_and_escape_closes_the_failure_page(self):
        self.app.installer = os.environ["VYR_CORRUPT_INSTALLER"]
        process, probe = self.open_window()
        probe = self.press("Return")
        pages = self.app.follow_install_pages(probe, until_gone=False, timeout=60)
        self.assertEqual("failed", pages[-1], f"pages seen: {pages}")
        probe = self.app.probe()
        self.assertEqual(930, focus(probe), "the close button has the focus on the failure page")
        self.app.screenshot("failure-page", probe)
        self.press("Escape")
        self.assertEqual(0, self.app.wait_exit(process, 20))


if __name__ == "__main__":
    unittest.main()
