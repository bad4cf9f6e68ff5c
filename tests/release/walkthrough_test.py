"""The README's "Ship a new build of the browser" walkthrough, run as it stands on a small
product of its own: a throw-away signing pair, pack, list, check against the tree, a signed
build, its signature, a second unsigned build with the same bytes, and the signed installer
through a whole install under Wine, with its log."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.path.abspath(os.environ.get("VYR_BUILD", os.path.join(SOURCE, "build")))
sys.path.insert(0, os.path.join(SOURCE, "tests", "app"))
os.environ.setdefault("VYR_BUILD", BUILD)

from installer_app import EXPRESS_INSTALL, INSTALL_DIR_WIN, InstallerSession  # noqa: E402

PASSWORD = "walkthrough-secret"
PRODUCT_FILES = {
    "App/VyrBrowserC.exe": None,  # the demo browser, so the launch step has a program to start
    "App/VyrBrowserCUninstall.exe": None,
    "App/resources/strings.txt": b"vendor strings\n",
    "User Data/Default/Preferences": b'{"vendor": true}\n',
    "User Data/First Run": b"",
}


def walkthrough_blocks():
    """The walkthrough's two shell blocks from the README, the signing keys' and the release's,
    each without its first line (the folders to set)."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    section = readme[readme.index("## Ship a new build of the browser"):]
    section = section[:section.index("\n## ")]
    keys, release = re.findall(r"```sh\n(.*?)```", section, re.S)
    keys_settings, _, keys_commands = keys.partition("\n")
    settings, _, commands = release.partition("\n")
    assert keys_settings.startswith("KEYS="), keys_settings
    assert settings.startswith("PRODUCT="), settings
    return keys_commands, commands


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


class Walkthrough(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="vyr-walkthrough-")
        cls.product = os.path.join(cls.scratch, "product")
        cls.work = os.path.join(cls.scratch, "release")
        cls.keys = os.path.join(cls.scratch, "keys")
        cls.make_product()
        keys, release = walkthrough_blocks()
        env = dict(os.environ, VYR_SIGN_PASSWORD=PASSWORD)
        cls.keys_result = run(["bash", "-euo", "pipefail", "-c", f"KEYS='{cls.keys}'\n" + keys], cwd=SOURCE, env=env,
                              stdin=subprocess.DEVNULL, timeout=120)
        settings = f"PRODUCT='{cls.product}' WORK='{cls.work}' KEYS='{cls.keys}' BUILD='{BUILD}'\n"
        cls.result = run(["bash", "-euo", "pipefail", "-c", settings + release], cwd=SOURCE, env=env,
                         stdin=subprocess.DEVNULL, timeout=1500)
        cls.signed = os.path.join(cls.work, "signed", "bin", "VyrDUduzo.exe")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    @classmethod
    def make_product(cls):
        demo_app = os.path.join(BUILD, "demo", "product", "App")
        for name, data in PRODUCT_FILES.items():
            path = os.path.join(cls.product, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if data is None:
                shutil.copyfile(os.path.join(demo_app, os.path.basename(name)), path)
            else:
                with open(path, "wb") as f:
                    f.write(data)

    def setUp(self):
        self.assertEqual(0, self.keys_result.returncode, f"making the keys failed:\n{self.keys_result.stderr}")
        self.assertEqual(0, self.result.returncode, f"the walkthrough failed:\n{self.result.stdout}\n"
                                                    f"{self.result.stderr}")

    def test_the_keys_are_a_code_signing_certificate_issued_by_an_authority(self):
        self.assertEqual(["vendor-ca.pem", "vendor.p12"], sorted(os.listdir(self.keys)))
        certificate = run(["openssl", "pkcs12", "-in", os.path.join(self.keys, "vendor.p12"), "-clcerts", "-nokeys",
                           "-passin", "env:VYR_SIGN_PASSWORD"], env=dict(os.environ, VYR_SIGN_PASSWORD=PASSWORD))
        self.assertEqual(0, certificate.returncode, certificate.stderr)
        text = run(["openssl", "x509", "-noout", "-text"], input=certificate.stdout).stdout
        for expected in ("Issuer: CN = Vyr Test Authority", "Subject: CN = Vyr Test Vendor",
                         "Digital Signature", "Code Signing", "CA:FALSE", "Public-Key: (3072 bit)"):
            self.assertIn(expected, text)

    def test_the_package_is_listed_and_unpacks_to_the_tree(self):
        self.assertIn(f"{len(PRODUCT_FILES)} records, ", self.result.stdout)
        self.assertIn("the package holds every file of the tree", self.result.stdout)

    def test_the_signature_verifies_with_name_site_and_sha256(self):
        out = self.result.stdout
        self.assertIn("Signature verification: ok", out)
        self.assertIn("Text description: Vyr浏览器安装程序", out)
        self.assertIn("URL description: http://www.vyrbrowser.com/", out)
        self.assertIn("Message digest algorithm  : SHA256", out)

    def test_the_signed_build_without_its_signature_is_the_unsigned_build(self):
        sums = re.findall(r"^([0-9a-f]{64})  (\S+)$", self.result.stdout, re.M)
        self.assertEqual(["unsigned.exe", "VyrDUduzo.exe"], [os.path.basename(path) for _, path in sums[-2:]])
        self.assertEqual(sums[-1][0], sums[-2][0], f"not reproducible: {sums[-2:]}")
        print(f"\nSHA-256 of both builds: {sums[-1][0]}")
        unsigned = os.path.join(self.work, "unsigned.exe")
        self.assertGreater(os.path.getsize(self.signed), os.path.getsize(unsigned), "the signature was removed")

    def test_a_failed_signing_leaves_no_program(self):
        program = os.path.join(self.scratch, "to-sign.exe")
        shutil.copyfile(os.path.join(self.work, "unsigned.exe"), program)
        result = run([os.path.join(SOURCE, "tools", "sign-installer.sh"), "--pkcs12",
                      os.path.join(self.keys, "vendor.p12"), program],
                     env=dict(os.environ, VYR_SIGN_PASSWORD="wrong"))
        self.assertEqual(1, result.returncode, result.stderr)
        self.assertFalse(os.path.exists(program), "the unsigned program stayed")
        self.assertFalse(os.path.exists(program + ".signing"))

        # The same through the build: the configure option with a key that does not open.
        check = os.path.join(self.work, "check")
        os.remove(os.path.join(check, "bin", "VyrDUduzo.exe"))
        result = run(["cmake", "-S", SOURCE, "-B", check, "-DVYR_SIGN=ON",
                      f"-DVYR_SIGN_PKCS12={os.path.join(self.keys, 'vendor.p12')}"])
        self.assertEqual(0, result.returncode, result.stderr)
        result = run(["cmake", "--build", check, "--target", "VyrDUduzo"], env=dict(os.environ, VYR_SIGN_PASSWORD="x"))
        self.assertNotEqual(0, result.returncode, "the build whose signing failed succeeded")
        self.assertFalse(os.path.exists(os.path.join(check, "bin", "VyrDUduzo.exe")))

    def test_the_signed_installer_installs_the_product_and_logs_it(self):
        app = InstallerSession("Walkthrough.signed_install", installer=self.signed)
        self.addCleanup(app.close)
        process = app.start()
        probe = app.wait_window()
        app.click(EXPRESS_INSTALL, probe)
        pages = app.follow_install_pages(probe)
        self.assertIn("finished", pages, f"pages seen: {pages}")
        self.assertEqual(0, app.wait_exit(process, 60))
        for name, data in PRODUCT_FILES.items():
            path = app.unix_path(INSTALL_DIR_WIN + name.replace("/", "\\"))
            self.assertTrue(os.path.exists(path), name)
            if data is not None:
                with open(path, "rb") as f:
                    self.assertEqual(data, f.read(), name)

        with open(app.unix_path(r"C:\users\root\Temp\VyrDUduzo.log"), encoding="utf-8") as f:
            log = f.read()
        print(f"\nthe signed installer's log:\n{log}")
        for expected in (f"install into \"{INSTALL_DIR_WIN}\"", f" {len(PRODUCT_FILES)} records written",
                         "step 0 (unpack the package): done", "step 7 (launch the browser): done",
                         "window closed on the finished page", "installer ended, exit code 0"):
            self.assertIn(expected, log)


if __name__ == "__main__":
    unittest.main()
