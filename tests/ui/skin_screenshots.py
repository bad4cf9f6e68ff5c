#!/usr/bin/env python3
"""Screenshots of every skin image and of every page, drawn by the program's own loader and
paint code under Wine, kept for a person to look at. Each image's screenshot must equal the
image itself (over the gallery's grey where it is transparent).
Usage: skin_screenshots.py SKIN_GALLERY.exe WINE_RUN RESOURCE_DIR OUTPUT_DIR"""
import os
import re
import subprocess
import sys
import time
import unittest

GALLERY, WINE_RUN, RESOURCES, OUTPUT = sys.argv[1:5]

IMAGES = {130: "skin_start_background.png", 136: "skin_options_background.png", 131: "skin_close.png",
          134: "skin_express_install.png", 132: "skin_custom_install.png", 151: "skin_hide_options.png",
          140: "skin_change_directory.png", 139: "skin_check_box.png", 152: "skin_directory_field.png",
          147: "skin_progress.png", 149: "skin_finished.png"}
PAGES = ["start", "options", "progress", "finished", "failure-first", "failure-again"]
GALLERY_GREY = "rgb(236,238,240)"


def window_geometry(title, seconds=30):
    """x, y, width, height of the top-level window with this title, once it is shown."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
        match = re.search(r'"%s":.*?\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)' % re.escape(title), tree)
        if match:
            width, height, x, y = map(int, match.groups())
            return x, y, width, height
        time.sleep(0.1)
    return None


def screenshot(argument, target):
    """Runs the gallery for `argument` and saves its window to `target`; False if it never showed."""
    process = subprocess.Popen([WINE_RUN, GALLERY, argument], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        geometry = window_geometry("skin gallery " + argument)
        if not geometry:
            return False
        time.sleep(0.8)  # let the first paint and the controls' draw requests finish
        x, y, width, height = geometry
        subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", target],
                       check=True)
        return True
    finally:
        process.wait(timeout=60)


def differing_pixels(shot, reference):
    flattened = os.path.join(OUTPUT, "expected.png")
    subprocess.run(["convert", reference, "-background", GALLERY_GREY, "-flatten", flattened], check=True)
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "1%", shot, flattened, "null:"],
                            capture_output=True, text=True)
    os.remove(flattened)
    return result.stderr.strip()


class SkinScreenshots(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(OUTPUT, exist_ok=True)
        # The pointer rests away from the windows, so every control shows its normal frame.
        subprocess.run(["xdotool", "mousemove", "1020", "760"], check=True)

    def test_each_image_is_drawn_as_it_is(self):
        for id_, name in IMAGES.items():
            shot = os.path.join(OUTPUT, f"image-{id_}-{name}")
            self.assertTrue(screenshot(str(id_), shot), f"image {id_}: no window")
            self.assertEqual(differing_pixels(shot, os.path.join(RESOURCES, name)), "0",
                             f"image {id_}: pixels that differ from {name}")

    def test_each_page_is_drawn(self):
        for page in PAGES:
            shot = os.path.join(OUTPUT, f"page-{page}.png")
            self.assertTrue(screenshot(page, shot), f"page {page}: no window")
            size = subprocess.run(["identify", "-format", "%wx%h", shot], capture_output=True, text=True).stdout
            self.assertEqual(size, "600x400", f"page {page}")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
