"""What an install leaves behind, read from the private prefix."""
import os
import subprocess
import time

from installer_app import EXPRESS_INSTALL, INSTALL_DIR_WIN, MARK_KEY, UNINSTALL_KEY

PROGRAMS = r"C:\users\root\AppData\Roaming\Microsoft\Windows\Start Menu\Programs"
SHORTCUTS = {
    "start menu": PROGRAMS + r"\Vyr浏览器.lnk",
    "program group": PROGRAMS + r"\Vyr软件中心\Vyr浏览器\Vyr浏览器.lnk",
    "uninstall": PROGRAMS + r"\Vyr软件中心\Vyr浏览器\卸载Vyr浏览器.lnk",
    "desktop": r"C:\users\root\Desktop\Vyr浏览器.lnk",
    "quick launch": r"C:\users\root\AppData\Roaming\Microsoft\Internet Explorer\Quick Launch\Vyr浏览器.lnk",
}
UNINSTALL_VALUES = {"DisplayName", "UninstallString", "DisplayIcon", "DisplayVersion", "InstallDate",
                    "URLInfoAbout", "Publisher", "InstallLocation", "NoModify", "NoRepair"}


def shortcuts_present(app):
    return {name for name, path in SHORTCUTS.items() if app.unix_exists(path)}


def windows_named(title):
    """The display's top-level windows with this exact title, read natively (no Wine start)."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True).stdout.decode("utf-8", "replace")
    return [line for line in tree.splitlines() if f'"{title}"' in line]


def browser_windows():
    """{X window id: map state} of the demo browser's windows ("IsViewable" when on the screen)."""
    states = {}
    for window in [line.split()[0] for line in windows_named("VyrBrowserC")]:
        info = subprocess.run(["xwininfo", "-id", window], capture_output=True).stdout.decode("utf-8", "replace")
        states[window] = next((line.split(":", 1)[1].strip() for line in info.splitlines()
                               if line.strip().startswith("Map State:")), "gone")
    return states


def wait_for_visible_browser(timeout=20):
    """Polls until a window of the demo browser is on the screen; returns the last reading."""
    deadline = time.time() + timeout
    while True:
        states = browser_windows()
        if "IsViewable" in states.values() or time.time() > deadline:
            return states
        time.sleep(0.2)


def install_summary(app, directory=INSTALL_DIR_WIN):
    """A readable account of what the install left, for failure messages and make run."""
    values = app.reg_values(UNINSTALL_KEY) or {}
    return (f"folder {directory}: {sorted(os.listdir(app.unix_path(directory))) if app.unix_exists(directory) else 'missing'}; "
            f"uninstall values: {sorted(values)}; shortcuts: {sorted(shortcuts_present(app))}")


class InstallChecks:
    """Assertions and steps shared by the install tests (mixed into an InstallerTestCase)."""

    def install(self):
        """An express install with the installer's defaults, to its end."""
        process = self.app.start()
        probe = self.app.wait_window()
        self.app.click(EXPRESS_INSTALL, probe)
        self.assertEqual(0, self.app.wait_exit(process, 120))
        self.app.wait_for(lambda p: not p.found, 20, "the installer window gone")

    def end_browser(self):
        """Ends the browser the install started, and fails when it still runs."""
        self.app.wine(["taskkill", "/f", "/im", "VyrBrowserC.exe"])
        for _ in range(100):
            if not browser_windows():
                return
            time.sleep(0.2)
        self.fail("the browser still runs")

    def assert_installed(self, directory=INSTALL_DIR_WIN, shortcuts=frozenset(SHORTCUTS)):
        app = self.app
        summary = install_summary(app, directory)
        for name in (r"App\VyrBrowserC.exe", r"App\VyrBrowserCUninstall.exe", "User Data"):
            self.assertTrue(app.unix_exists(directory + name), f"{name} missing; {summary}")
        self.assertFalse(app.unix_exists(directory + "SetupPacket.7z"), f"package file left; {summary}")
        values = app.reg_values(UNINSTALL_KEY) or {}
        self.assertEqual(UNINSTALL_VALUES, set(values), summary)
        self.assertEqual(directory, values["InstallLocation"][1], summary)
        self.assertEqual("Vyr浏览器", values["DisplayName"][1], summary)
        self.assertEqual(set(shortcuts), shortcuts_present(app), summary)
        # The browser honours the show command it is started with: a hidden start would leave
        # a running browser the person can neither see nor close.
        states = wait_for_visible_browser()
        self.assertIn("IsViewable", states.values(), f"no browser window on the screen; X windows: {states}")

    def assert_no_failure_mark(self):
        values = self.app.reg_values(MARK_KEY) or {}
        self.assertNotIn("INSTALLERROR", values, values)
