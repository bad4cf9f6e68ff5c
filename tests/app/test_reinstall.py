"""Installing again over an install a person has used: the real installer, twice, into the
folder it proposes. The browsing profile and the person's own files stay byte for byte."""
import os
import unittest

from install_checks import InstallChecks
from installer_app import INSTALL_DIR_WIN, InstallerTestCase

# A month of browsing: the files a reinstall must never replace, and one of the person's own
# beside the program files.
PERSONS_FILES = {
    r"User Data\Default\Bookmarks": b'{"roots": {"bookmark_bar": {"children": ["a month of bookmarks"]}}}',
    r"User Data\Default\Login Data": b"SQLite format 3\x00saved logins\xff\xfe",
    r"User Data\Local State": b'{"os_crypt": {"encrypted_key": "the key the saved passwords need"}}',
    r"App\readme-mine.txt": "我的说明".encode("utf-8"),
}


class Reinstall(InstallerTestCase, InstallChecks):
    def path(self, name):
        return self.app.unix_path(INSTALL_DIR_WIN + name)

    def test_a_reinstall_keeps_the_browsing_profile_and_a_persons_files_byte_for_byte(self):
        self.install()
        self.end_browser()
        first_run = self.path(r"User Data\First Run")
        self.assertTrue(os.path.exists(first_run), "the package's first-run profile")
        for name, data in PERSONS_FILES.items():
            with open(self.path(name), "wb") as f:
                f.write(data)
        os.remove(first_run)

        self.install()
        self.assert_installed()
        for name, data in PERSONS_FILES.items():
            with open(self.path(name), "rb") as f:
                self.assertEqual(data, f.read(), f"{name} after the reinstall")
        self.assertTrue(os.path.exists(first_run), "a first-run file the profile missed is written again")


if __name__ == "__main__":
    unittest.main()
