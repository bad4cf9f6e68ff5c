"""tools/run.sh, the way a release engineer runs an installer built elsewhere: what it says
when something it needs is missing, and a whole run of another installer (a copy of the
build's, in a folder of its own) on a virtual display of its own."""
import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.path.abspath(os.environ.get("VYR_BUILD", os.path.join(SOURCE, "build")))
RUN = os.path.join(SOURCE, "tools", "run.sh")


def run_script(*arguments, timeout=30):
    # Without a display the script starts its own and installs by itself.
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    return subprocess.run([RUN, *arguments], capture_output=True, text=True, timeout=timeout, env=env,
                          stdin=subprocess.DEVNULL, cwd=SOURCE)


class RunScript(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="vyr-run-script-")
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        self.other = os.path.join(self.scratch, "elsewhere", "bin", "VyrDUduzo.exe")
        os.makedirs(os.path.dirname(self.other))
        shutil.copyfile(os.path.join(BUILD, "bin", "VyrDUduzo.exe"), self.other)
        # A tree tools/build-installer.sh made: configured, the installer alone built.
        shutil.copy2(os.path.join(BUILD, "wine-run"), os.path.join(self.scratch, "elsewhere", "wine-run"))

    def test_what_is_missing_is_said_at_once(self):
        elsewhere = os.path.dirname(os.path.dirname(self.other))
        cases = [  # (arguments, words of the message)
            ([os.path.join(self.scratch, "none")], "no build tree at"),
            ([elsewhere], "is not a tree 'make build' made"),
            ([elsewhere], "tools/run.sh build PATH/TO/VyrDUduzo.exe"),
            ([BUILD, os.path.join(self.scratch, "none.exe")], f"no installer at {self.scratch}/none.exe\n"),
            ([BUILD, self.other, "extra"], "usage: tools/run.sh [BUILD [INSTALLER.exe]]"),
        ]
        for row, (arguments, words) in enumerate(cases):
            with self.subTest(row=row, arguments=arguments):
                result = run_script(*arguments)
                self.assertEqual(2, result.returncode, result.stdout + result.stderr)
                self.assertIn(words, result.stderr)
                self.assertEqual("", result.stdout)

    def test_another_installer_runs_through_a_whole_install(self):
        result = run_script(BUILD, self.other, timeout=600)
        self.assertEqual(0, result.returncode, result.stdout + result.stderr)
        self.assertIn(f"installer: {self.other}\n", result.stdout)
        self.assertRegex(result.stdout, r"pages passed: start, .*finished")
        self.assertIn("installer exit code: 0", result.stdout)
        self.assertIn("App/VyrBrowserC.exe", result.stdout)


if __name__ == "__main__":
    unittest.main()
