"""The demo product's uninstaller, round trip with the real programs: install with the real
window, then run the uninstaller the "卸载Vyr浏览器" shortcut points at and answer its
questions with the keyboard."""
import glob
import os
import shutil
import subprocess
import time
import unittest

from install_checks import PROGRAMS, SHORTCUTS, InstallChecks, browser_windows, shortcuts_present
from installer_app import INSTALL_DIR_WIN, UNINSTALL_KEY, InstallerTestCase, Probe

UNINSTALL_TITLE = "Vyr浏览器卸载程序"
PERSON_FILE = "我的笔记.txt"
HELD_FILE = r"App\VyrBrowserC.exe"
PROFILE = "User Data"
LIST = r"App\VyrInstalledFiles.txt"
PENDING_KEY = r"HKLM\System\CurrentControlSet\Control\Session Manager"
GROUP_PARENT = PROGRAMS + r"\Vyr软件中心"
CONFIRM_TEXT = "确定要从这台电脑上卸载Vyr浏览器吗？"
PROFILE_TEXT = "是否同时删除您的浏览数据？"
NOT_REGISTERED_TEXT = "这个卸载程序不属于这台电脑上登记的Vyr浏览器安装"
REMOVED_TEXT = "Vyr浏览器已从这台电脑上卸载。"
RUNNING_TEXT = "Vyr浏览器正在运行，无法卸载。"
PARTLY_TEXT = "Vyr浏览器没有完全卸载"
DECLINED, BROWSER_RUNNING, PARTLY_REMOVED, NOT_REGISTERED = 1, 2, 3, 6
DOCUMENTS = r"C:\users\root\Documents"


class Uninstall(InstallerTestCase, InstallChecks):
    # --- helpers ----------------------------------------------------------------------

    @property
    def box_probe(self):
        return os.path.join(self.app.build, "bin", "MessageBoxProbe.exe")

    def box(self):
        return Probe(self.app.wine([self.box_probe]).stdout.decode("utf-8", "replace"))

    def box_text(self, probe):
        return " ".join(c.get("text", "") for c in probe.children if c.get("class", "").lower() == "static")

    def wait_box(self, text, label):
        """Waits for the uninstaller's box showing `text` (or one of a tuple of texts); keeps a
        screenshot of it."""
        texts = text if isinstance(text, tuple) else (text,)
        probe = None
        deadline = time.time() + 30
        while time.time() < deadline:
            probe = self.box()
            if probe.found and any(t in self.box_text(probe) for t in texts):
                self.app.screenshot(label, probe)
                return probe
            time.sleep(0.2)
        raise AssertionError(f"no box saying {text!r}; last: {probe.window} {self.box_text(probe)}")

    def press(self, key):
        """Gives the uninstaller's box the keyboard focus, then presses `key`."""
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", UNINSTALL_TITLE, "windowfocus", "--sync"],
                       check=True, timeout=20)
        self.app.key(key)

    def uninstaller_path(self):
        """The uninstall shortcut's target, which must be the uninstall entry's command."""
        listing = subprocess.run(["lnkinfo", self.app.unix_path(SHORTCUTS["uninstall"])], capture_output=True,
                                 check=True).stdout.decode("utf-8", "replace")
        target = next(line.split(":", 1)[1].strip() for line in listing.splitlines()
                      if line.strip().startswith("Local path"))
        self.assertEqual(self.app.reg_values(UNINSTALL_KEY)["UninstallString"][1], target)
        return target

    def watch_exit(self):
        """Starts watching the process that shows the current box; returns the watcher."""
        watcher = subprocess.Popen(["wine", self.box_probe, "exit-code"], env=self.app.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.assertEqual(b"watching", watcher.stdout.readline().strip())
        return watcher

    def exit_code_of(self, watcher):
        try:
            watcher.wait(60)
        except subprocess.TimeoutExpired:
            watcher.kill()
            probe = self.box()
            self.app.screenshot("still-open", probe)
            self.fail(f"the uninstaller did not end; its box: {probe.window} {self.box_text(probe)}")
        line = watcher.stdout.read().decode().strip()
        watcher.stdout.close()
        self.assertTrue(line.startswith("exit="), line)
        return int(line[len("exit="):])

    def uninstall(self, final_text, final_label, remove_profile=False):
        """Runs the uninstaller through the shortcut's target, confirms with Enter, answers the
        question about the browsing data (Enter keeps it; Shift+Tab then Enter removes it) and
        dismisses the copy's closing box with Enter; returns both exit codes."""
        original = self.app.start(self.uninstaller_path())
        self.wait_box(CONFIRM_TEXT, "confirm")
        self.press("Return")
        self.wait_box(PROFILE_TEXT, "browsing-data")
        self.press("shift+Tab" if remove_profile else "Return")
        if remove_profile:
            self.app.key("Return")
        self.wait_box(final_text, final_label)
        watcher = self.watch_exit()
        self.press("Return")
        copy_code = self.exit_code_of(watcher)
        return self.app.wait_exit(original, 60), copy_code

    def product_state(self):
        """Files below the install folder, the uninstall entry and the shortcuts."""
        root = self.app.unix_path(INSTALL_DIR_WIN)
        files = sorted(os.path.relpath(os.path.join(d, n), root) for d, dirs, names in os.walk(root)
                       for n in names + dirs)
        return files, self.app.reg_values(UNINSTALL_KEY), shortcuts_present(self.app)

    def copy_folders(self):
        temp = os.path.join(self.app.prefix, "drive_c", "users", "root")
        return glob.glob(os.path.join(temp, "**", "VyrUninstall-*"), recursive=True)

    def pending_deletions(self):
        """The paths scheduled for deletion at the next restart (REG_MULTI_SZ pairs of source
        and empty destination, as reg.exe prints them with "\\0" between the strings)."""
        output = self.app.wine(["reg", "query", PENDING_KEY, "/v", "PendingFileRenameOperations"]).stdout
        line = next((l for l in output.decode("utf-8", "replace").splitlines() if "REG_MULTI_SZ" in l), "")
        strings = line.split("REG_MULTI_SZ", 1)[-1].strip().split("\\0")
        return {source.removeprefix("\\??\\") for source, target in zip(strings[::2], strings[1::2]) if not target}

    def assert_copies_gone_or_scheduled(self):
        pending = self.pending_deletions()
        drive_c = os.path.join(self.app.prefix, "drive_c")
        for folder in self.copy_folders():
            windows_folder = "C:\\" + os.path.relpath(folder, drive_c).replace(os.sep, "\\")
            self.assertIn(windows_folder + "\\VyrBrowserCUninstall.exe", pending, "the copy is neither gone nor scheduled")
            self.assertIn(windows_folder, pending, "the copy's folder is neither gone nor scheduled")

    def profile_files(self):
        """{relative path: bytes} of every file in the install's browsing profile."""
        root = self.app.unix_path(INSTALL_DIR_WIN + PROFILE)
        found = {}
        for folder, _, names in os.walk(root):
            for name in names:
                with open(os.path.join(folder, name), "rb") as f:
                    found[os.path.relpath(os.path.join(folder, name), root)] = f.read()
        return found

    def write_person_file(self):
        with open(os.path.join(self.app.unix_path(INSTALL_DIR_WIN), PERSON_FILE), "w", encoding="utf-8") as f:
            f.write("my own notes")

    def assert_pending_deletions_only_of_copies(self):
        for path in self.pending_deletions():
            self.assertIn("\\VyrUninstall-", path, "a restart deletion of something not the copy's own")

    def assert_nothing_of_the_product(self, kept=(PERSON_FILE,)):
        root = self.app.unix_path(INSTALL_DIR_WIN)
        self.assertEqual(sorted(kept), sorted(os.listdir(root)), "what the install folder still holds")
        self.assertIsNone(self.app.reg_values(UNINSTALL_KEY), "the uninstall entry")
        self.assertEqual(set(), shortcuts_present(self.app), "shortcuts left")
        self.assertFalse(self.app.unix_exists(GROUP_PARENT), "the program group is left")

    # --- the tests --------------------------------------------------------------------

    def test_uninstall_through_the_shortcut_removes_the_product_and_keeps_the_profile_and_a_persons_file(self):
        self.install()
        self.end_browser()
        self.write_person_file()
        profile = self.profile_files()
        self.assertIn("Local State", profile)

        original_code, copy_code = self.uninstall(REMOVED_TEXT, "removed")
        self.assertEqual((0, 0), (original_code, copy_code), "exit codes of the original and the copy")
        self.assert_nothing_of_the_product(kept=(PERSON_FILE, PROFILE))
        self.assertEqual(profile, self.profile_files(), "the browsing data, kept by default, byte for byte")
        with open(os.path.join(self.app.unix_path(INSTALL_DIR_WIN), PERSON_FILE), encoding="utf-8") as f:
            self.assertEqual("my own notes", f.read())
        self.assert_copies_gone_or_scheduled()
        self.assert_pending_deletions_only_of_copies()

    def test_the_other_answer_removes_the_whole_profile_whatever_its_names(self):
        self.install()
        self.end_browser()
        self.write_person_file()
        profile = self.app.unix_path(INSTALL_DIR_WIN + PROFILE)
        # Names Windows reads another way without "\\?\": a trailing space, a trailing dot
        # beside the name without it.
        os.makedirs(os.path.join(profile, "Cache"))
        os.makedirs(os.path.join(profile, "Cache."))
        for name in (os.path.join("Cache", "data_0"), os.path.join("Cache.", "entry"), "Bookmarks "):
            with open(os.path.join(profile, name), "w") as f:
                f.write("browsing data")

        self.assertEqual((0, 0), self.uninstall(REMOVED_TEXT, "removed", remove_profile=True))
        self.assert_nothing_of_the_product()
        self.assert_pending_deletions_only_of_copies()

    def test_a_backup_copy_of_the_uninstaller_removes_nothing(self):
        self.install()
        self.end_browser()
        backup = self.app.unix_path(DOCUMENTS + r"\Backup")
        install = self.app.unix_path(INSTALL_DIR_WIN)
        for folder in ("App", PROFILE):
            shutil.copytree(os.path.join(install, folder), os.path.join(backup, folder))
        for name in (os.path.join("App", "readme-mine.txt"), os.path.join(PROFILE, "exported.csv")):
            with open(os.path.join(backup, name), "w") as f:
                f.write("the person's")
        before = sorted(os.path.relpath(os.path.join(d, n), backup) for d, _, names in os.walk(backup) for n in names)
        installed = self.product_state()

        copy = self.app.start(DOCUMENTS + r"\Backup\App\VyrBrowserCUninstall.exe")
        self.wait_box(NOT_REGISTERED_TEXT, "not-registered")
        self.press("Return")
        self.assertEqual(NOT_REGISTERED, self.app.wait_exit(copy, 60))
        after = sorted(os.path.relpath(os.path.join(d, n), backup) for d, _, names in os.walk(backup) for n in names)
        self.assertEqual(before, after, "the backup's files")
        self.assertEqual(installed, self.product_state(), "the registered install")

    def test_a_hand_off_no_uninstaller_made_removes_nothing(self):
        self.install()
        self.end_browser()
        victim = self.app.unix_path(DOCUMENTS + r"\victim")
        os.makedirs(os.path.join(victim, "App"))
        with open(os.path.join(victim, "App", "VyrBrowserCUninstall.exe"), "w") as f:
            f.write("not a program")
        installed = self.product_state()
        for folder in (INSTALL_DIR_WIN, DOCUMENTS + "\\victim\\"):
            forged = self.app.start(self.uninstaller_path(), ["--remove-install", folder, "--after-process", "4",
                                                              "--release-event", "8", "--user-data", "remove"])
            self.wait_box(NOT_REGISTERED_TEXT, "forged")
            self.press("Return")
            self.assertEqual(NOT_REGISTERED, self.app.wait_exit(forged, 60), folder)
        self.assertEqual(installed, self.product_state(), "the registered install")
        self.assertTrue(os.path.exists(os.path.join(victim, "App", "VyrBrowserCUninstall.exe")))

    def test_a_registered_folder_written_another_way_is_the_same_folder(self):
        self.install()
        self.end_browser()
        # As the folder picker writes a folder at a drive's root: a doubled separator.
        doubled = INSTALL_DIR_WIN.replace(r"\VyrBrowserC", r"\\VyrBrowserC")
        self.app.reg_add(UNINSTALL_KEY, "InstallLocation", "REG_SZ", doubled)
        self.assertEqual((0, 0), self.uninstall(REMOVED_TEXT, "removed"))
        self.assertIsNone(self.app.reg_values(UNINSTALL_KEY), "the uninstall entry")

    def test_a_linked_profile_folder_is_never_entered(self):
        self.install()
        self.end_browser()
        elsewhere = self.app.unix_path(DOCUMENTS + r"\my-profile")
        os.makedirs(elsewhere)
        with open(os.path.join(elsewhere, "Bookmarks"), "w") as f:
            f.write("kept elsewhere")
        profile = self.app.unix_path(INSTALL_DIR_WIN + PROFILE)
        shutil.rmtree(profile)
        os.symlink(elsewhere, profile)

        final = self.uninstall((REMOVED_TEXT, PARTLY_TEXT), "after-link", remove_profile=True)
        with open(os.path.join(elsewhere, "Bookmarks")) as f:
            self.assertEqual("kept elsewhere", f.read(), "the link's target")
        # Windows removes the link itself; Wine refuses to while its target holds files, and
        # then the uninstall says so, keeps the uninstaller and ends with 3.
        if final == (0, 0):
            self.assertFalse(os.path.lexists(profile))
        else:
            self.assertEqual((PARTLY_REMOVED, PARTLY_REMOVED), final)
            self.assertTrue(self.app.unix_exists(INSTALL_DIR_WIN + r"App\VyrBrowserCUninstall.exe"))
            self.assertIsNotNone(self.app.reg_values(UNINSTALL_KEY), "the uninstall entry")

    def test_refuses_while_the_browser_runs_and_removes_nothing(self):
        self.install()
        self.assertTrue(browser_windows(), "the installed browser should be running")
        before = self.product_state()
        original = self.app.start(self.uninstaller_path())
        self.wait_box(RUNNING_TEXT, "refused")
        self.press("Return")
        self.assertEqual(BROWSER_RUNNING, self.app.wait_exit(original, 60))
        self.assertEqual(before, self.product_state())
        self.assertEqual([], self.copy_folders(), "a copy was made although nothing is removed")

    def test_escape_at_the_confirmation_removes_nothing(self):
        self.install()
        self.end_browser()
        before = self.product_state()
        original = self.app.start(self.uninstaller_path())
        self.wait_box(CONFIRM_TEXT, "confirm")
        self.press("Escape")
        self.assertEqual(DECLINED, self.app.wait_exit(original, 60))
        self.assertEqual(before, self.product_state())
        self.assertEqual([], self.copy_folders(), "a copy was made although nothing is removed")

    def test_a_file_in_use_stays_with_the_uninstaller_and_a_second_run_removes_the_rest(self):
        self.install()
        self.end_browser()
        self.write_person_file()
        holder = subprocess.Popen(["wine", self.box_probe, "hold", INSTALL_DIR_WIN + HELD_FILE], env=self.app.env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.app.processes.append(holder)
        self.assertEqual(b"held", holder.stdout.readline().strip())

        original_code, copy_code = self.uninstall(PARTLY_TEXT, "partly-removed")
        self.assertEqual((PARTLY_REMOVED, PARTLY_REMOVED), (original_code, copy_code),
                         "exit codes of the original and the copy")
        files, entry, shortcuts = self.product_state()
        app_files = sorted(f for f in files if f.startswith("App"))
        self.assertEqual(sorted(["App"] + [name.replace("\\", os.sep) for name in (HELD_FILE, r"App\VyrBrowserCUninstall.exe", LIST)]),
                         app_files)
        self.assertIn(PERSON_FILE, files)
        self.assertIsNotNone(entry, "the uninstall entry went although the uninstall did not finish")
        self.assertEqual({"uninstall"}, shortcuts)

        holder.kill()
        holder.wait()
        holder.stdout.close()
        self.assertEqual((0, 0), self.uninstall(REMOVED_TEXT, "removed"), "exit codes of the second run")
        self.assert_nothing_of_the_product(kept=(PERSON_FILE, PROFILE))


if __name__ == "__main__":
    unittest.main()
