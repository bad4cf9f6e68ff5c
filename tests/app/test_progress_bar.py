"""The progress bar under the "installing" plate: it advances while a package that takes a few
seconds to unpack is decoded, and the finished page shows it full."""
import os
import subprocess
import time
import unittest

from installer_app import BUILD, EXPRESS_INSTALL, InstallerTestCase

SLOW_INSTALLER = os.path.join(os.path.abspath(BUILD), "bin", "VyrDUduzoSlowPackage.exe")
BAR_LEFT, BAR_ROW, BAR_WIDTH = 214, 334, 172  # the middle row of the bar, in client pixels
SKIN_GREEN = (31, 163, 74)


class ProgressBar(InstallerTestCase):
    def filled_pixels(self, shot):
        """How many pixels of the bar's middle row show the skin's green, from its left end on."""
        pixels = subprocess.run(["convert", shot, "-crop", f"{BAR_WIDTH}x1+{BAR_LEFT}+{BAR_ROW}", "+repage",
                                 "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        filled = 0
        for x in range(BAR_WIDTH):
            if any(abs(pixels[3 * x + c] - SKIN_GREEN[c]) > 6 for c in range(3)):
                break
            filled += 1
        return filled

    def test_bar_advances_while_unpacking_and_is_full_on_the_finished_page(self):
        process = self.app.start(SLOW_INSTALLER)
        probe = self.app.wait_window()
        self.app.click(EXPRESS_INSTALL, probe)

        seen = []  # (page, filled pixels, screenshot) in the order taken
        deadline = time.time() + 120
        while time.time() < deadline and not (seen and seen[-1][0] == "finished"):
            probe = self.app.probe()
            if not probe.found:
                break
            shot = self.app.screenshot("install", probe)
            page = self.app.classify_page(shot, probe)
            filled = self.filled_pixels(shot)
            named = shot.replace("-install.png", f"-{page}-{filled}px.png")
            os.rename(shot, named)
            seen.append((page, filled, named))
        print("\n" + "\n".join(f"{page:9} {filled:3} px  {os.path.basename(shot)}" for page, filled, shot in seen))

        progress = [filled for page, filled, _ in seen if page == "progress"]
        self.assertTrue(any(later > earlier for i, earlier in enumerate(progress) for later in progress[i + 1:]),
                        f"the bar did not advance between two screenshots of the progress page: {progress}")
        self.assertEqual(progress, sorted(progress), "the bar went back")
        self.assertEqual(("finished", BAR_WIDTH), seen[-1][:2], "the finished page shows the bar full")
        self.assertEqual(0, self.app.wait_exit(process, 60))


if __name__ == "__main__":
    unittest.main()
