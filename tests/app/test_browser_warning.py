"""The running-browser warning, and the install button while it shows."""
import os
import unittest

from installer_app import CUSTOM_INSTALL, DIRECTORY_BOX, InstallerTestCase

WARNING = (120, 210)
WARNING_AREA = (380, 20, 120, 210)


class BrowserWarning(InstallerTestCase):
    def warning_visible(self, visible):
        return lambda p: p.child(at=WARNING) is not None and p.child(at=WARNING)["visible"] == visible

    def test_warning_follows_the_demo_browser_and_keeps_the_button_disabled(self):
        process = self.app.start()
        probe = self.app.wait_window()
        self.assertEqual("0", probe.child(at=WARNING)["visible"])

        browser = self.app.start(os.path.join(self.app.build, "demo", "product", "App", "VyrBrowserC.exe"))
        probe = self.app.wait_for(self.warning_visible("1"), 15, "the running-browser warning")
        self.assertEqual("Vyr浏览器或者相关进程正在运行,点击安装将关闭浏览器并安装", probe.child(at=WARNING)["text"])
        shot = self.app.screenshot("warning", probe)
        self.assertGreater(self.app.count_tinted(shot, WARNING_AREA, "red"), 50, "warning not drawn in red")
        self.assertEqual("1", probe.child(931)["enabled"], "the watch alone changed the button")

        self.app.click(CUSTOM_INSTALL, probe)
        probe = self.app.wait_for(lambda p: p.window.get("h") == "464", 10, "the options page")
        self.app.click(DIRECTORY_BOX, probe)
        self.app.key("End")
        self.app.type_text("x")
        probe = self.app.probe()
        self.assertRegex(probe.child(at=(380, 323))["text"], r"^剩余空间: ")
        self.assertEqual("0", probe.child(931)["enabled"], "a usable directory enabled the button while the browser runs")

        browser.kill()
        browser.wait()
        probe = self.app.wait_for(self.warning_visible("0"), 15, "the warning gone")
        self.assertEqual("0", probe.child(931)["enabled"], "the watch alone changed the button")
        self.app.type_text("y")
        self.assertEqual("1", self.app.probe().child(931)["enabled"], "the next change did not enable the button")
        self.app.wine([self.app.probe_path, "close"])
        self.assertEqual(0, self.app.wait_exit(process, 20))


if __name__ == "__main__":
    unittest.main()
