"""Drives the real installer under Wine on the session's virtual display.

Each InstallerSession works in a private copy of the build's Wine prefix (so installs,
registry marks and running programs of one test file never meet another's), starts
programs there, reads the window through WindowProbe.exe, clicks with xdotool at client
coordinates of the installer window, and keeps screenshots under the build tree.
"""
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

TITLE = "Vyr浏览器安装/卸载程序"
INSTALL_DIR_WIN = r"C:\users\root\AppData\Local\Vyr\VyrBrowserC" + "\\"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\VyrBrowserC"
MARK_KEY = r"HKCU\SOFTWARE\VyrBrowserC"

# Client coordinates of the controls a person clicks.
EXPRESS_INSTALL = (300, 259)
CUSTOM_INSTALL = (549, 385)
HIDE_OPTIONS = (549, 385)
CLOSE = (582, 10)
LICENSE_BOX = (20, 387)
DESKTOP_BOX = (18, 361)
TASKBAR_BOX = (153, 361)
DEFAULT_BROWSER_BOX = (255, 361)
JOIN_UX_BOX = (367, 361)
DIRECTORY_BOX = (200, 330)
FEEDBACK_LINK = (250, 345)

BUILD = os.environ.get("VYR_BUILD", "build")
RUN_STAMP = time.strftime("%Y%m%d-%H%M%S")  # every run keeps its own screenshots
SKIN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "Setup", "SetupPackage", "res")
STATUS_IMAGE = (172, 51, 214, 275)  # w, h, x, y of the progress and finished images


class Probe:
    """One reading of the installer window: the window line and its children."""

    def __init__(self, text):
        self.window = {}
        self.children = []
        self.cursor = {}
        for line in text.splitlines():
            kind, _, rest = line.partition(" ")
            fields = self._fields(rest)
            if kind == "window":
                self.window = fields
            elif kind == "child":
                self.children.append(fields)
            elif kind == "cursor":
                self.cursor = fields

    @staticmethod
    def _fields(rest):
        fields = {}
        text_at = rest.find(" text=")
        title_at = rest.find(" title=")
        tail_at = text_at if text_at >= 0 else title_at
        if rest.startswith("text="):
            tail_at = -1
            fields["text"] = rest[len("text="):]
            rest = ""
        if tail_at >= 0:
            key = "text" if text_at >= 0 else "title"
            fields[key] = rest[tail_at + len(key) + 2:]
            rest = rest[:tail_at]
        for item in rest.split():
            key, _, value = item.partition("=")
            fields[key] = value
        return fields

    @property
    def found(self):
        return self.window.get("found") == "1"

    def child(self, control_id=None, at=None):
        """The child with this id, or (for id 0) the one whose top-left is `at`."""
        for c in self.children:
            if control_id is not None and int(c["id"]) == control_id and control_id != 0:
                return c
            if at is not None and (int(c["x"]), int(c["y"])) == at:
                return c
        return None

    def visible_ids(self):
        return sorted(int(c["id"]) for c in self.children if c["visible"] == "1" and int(c["id"]) != 0)


class InstallerSession:
    def __init__(self, name, installer=None, shots=None, keep_prefix_in=None):
        """shots: where screenshots go (default app-screens/NAME in the build tree);
        keep_prefix_in: a folder that receives the prefix and is left in place afterwards."""
        self.name = name
        self.build = os.path.abspath(BUILD)
        self.installer = installer or os.environ.get("VYR_INSTALLER") or os.path.join(self.build, "bin",
                                                                                       "VyrDUduzo.exe")
        self.keep = keep_prefix_in is not None
        if self.keep:
            shutil.rmtree(keep_prefix_in, ignore_errors=True)
            os.makedirs(keep_prefix_in)
        self.scratch = keep_prefix_in or tempfile.mkdtemp(prefix="vyr-app-")
        self.prefix = os.path.join(self.scratch, "prefix")
        subprocess.run(["cp", "-a", os.path.join(self.build, "wineprefix"), self.prefix], check=True)
        # Each session starts without an install log: the build's own tests leave one.
        for log in ("VyrDUduzo.log", "VyrDUduzo.old.log"):
            path = os.path.join(self.prefix, "drive_c", "users", "root", "Temp", log)
            if os.path.exists(path):
                os.remove(path)
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.shots = shots or os.path.join(self.build, "app-screens", name, RUN_STAMP)
        os.makedirs(self.shots, exist_ok=True)
        self.shot_count = 0
        self.processes = []
        # The prefix's services start with their output detached: started by a probe, they
        # would inherit its captured output and keep every later read waiting.
        subprocess.run(["wine", "cmd", "/c", "exit"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    # --- the prefix -------------------------------------------------------------------

    def unix_path(self, windows_path):
        assert windows_path[1:3] == ":\\", windows_path
        return os.path.join(self.prefix, "drive_c", *windows_path[3:].rstrip("\\").split("\\"))

    def unix_exists(self, windows_path):
        return os.path.exists(self.unix_path(windows_path))

    def wine(self, args, timeout=60):
        return subprocess.run(["wine"] + args, env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout)

    def reg_values(self, key):
        """{name: (type, data)} of a key's string and DWORD values (DWORDs as "0x.."), or None
        when the key does not exist. Read through an exported .reg file, which keeps every
        character (the console output of reg.exe does not)."""
        export = os.path.join(self.prefix, "drive_c", "reg-export.reg")
        if os.path.exists(export):
            os.remove(export)
        if self.wine(["reg", "export", key, r"C:\reg-export.reg", "/y"]).returncode != 0:
            return None
        with open(export, encoding="utf-16") as f:
            lines = f.read().splitlines()
        values = {}
        for line in lines:
            m = re.match(r'^"((?:[^"\\]|\\.)*)"=(.*)$', line) or re.match(r"^(@)=(.*)$", line)
            if not m:
                continue
            name = "" if m.group(1) == "@" else m.group(1).replace("\\\\", "\\").replace('\\"', '"')
            data = m.group(2)
            if data.startswith("dword:"):
                values[name] = ("REG_DWORD", hex(int(data[6:], 16)))
            elif data.startswith('"'):
                values[name] = ("REG_SZ", data[1:-1].replace("\\\\", "\\").replace('\\"', '"'))
            else:
                values[name] = (data.split(":")[0], data)
        return values

    def reg_add(self, key, name, kind, data):
        which = ["/ve"] if name == "" else ["/v", name]
        result = self.wine(["reg", "add", key] + which + ["/t", kind, "/d", data, "/f"])
        assert result.returncode == 0, result

    def windows_path(self, unix_path):
        return "Z:" + os.path.abspath(unix_path).replace("/", "\\")

    def record_web_addresses(self):
        """Makes http addresses open in a recorder instead of a web browser (no network)."""
        probe = self.windows_path(os.path.join(self.build, "bin", "WindowProbe.exe"))
        command = f'"{probe}" record C:\\opened-addresses.txt "%1"'
        for scheme in ("http", "https"):
            self.reg_add(rf"HKLM\Software\Classes\{scheme}\shell\open\command", "", "REG_SZ", command)

    def opened_addresses(self):
        path = os.path.join(self.prefix, "drive_c", "opened-addresses.txt")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8-sig") as f:
            return [line.strip() for line in f if line.strip()]

    # --- programs ---------------------------------------------------------------------

    def start(self, program=None, args=(), without_display=False):
        env = {k: v for k, v in self.env.items() if not (without_display and k == "DISPLAY")}
        process = subprocess.Popen(["wine", program or self.installer] + list(args), env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    @property
    def probe_path(self):
        return os.path.join(self.build, "bin", "WindowProbe.exe")

    def probe(self):
        result = self.wine([self.probe_path])
        return Probe(result.stdout.decode("utf-8", "replace"))

    def dialog(self):
        """The dialog the installer window owns (the folder picker): found, visible, frame and
        the class of the control with the keyboard focus."""
        result = self.wine([self.probe_path, "dialog"])
        return Probe._fields(result.stdout.decode("utf-8", "replace").strip().partition(" ")[2])

    def wait_for_dialog(self, shown, timeout=20):
        """Polls until the owned dialog is on the screen (shown) or gone (not shown)."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            dialog = self.dialog()
            if (dialog.get("found") == "1" and dialog.get("visible") == "1") == shown:
                return dialog
            time.sleep(0.2)
        raise AssertionError(f"timed out waiting for the dialog to be {'shown' if shown else 'gone'}: {dialog}")

    def wait_for(self, condition, timeout=20, what="condition"):
        """Probes until condition(probe) holds; returns that probe or fails."""
        deadline = time.time() + timeout
        last = None
        while time.time() < deadline:
            last = self.probe()
            if condition(last):
                return last
            time.sleep(0.2)
        raise AssertionError(f"timed out waiting for {what}; last window reading: {last.window if last else None}")

    def wait_window(self, timeout=30):
        probe = self.wait_for(lambda p: p.found and p.window.get("visible") == "1", timeout, "the installer window")
        time.sleep(0.5)  # let the first paint settle
        return self.probe()

    def wait_exit(self, process, timeout=120):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"process still running after {timeout} s")

    # --- the display ------------------------------------------------------------------

    def screen_point(self, client_point, probe=None):
        probe = probe or self.probe()
        return int(probe.window["x"]) + client_point[0], int(probe.window["y"]) + client_point[1]

    def move(self, client_point, probe=None):
        x, y = self.screen_point(client_point, probe)
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)

    def cursor_at(self, client_point, probe=None):
        """The cursor handle showing with the pointer resting at a client point."""
        self.move(client_point, probe)
        time.sleep(0.1)
        subprocess.run(["xdotool", "mousemove_relative", "--", "1", "0"], check=True)
        time.sleep(0.3)
        return self.probe().cursor.get("handle")

    def click(self, client_point, probe=None):
        x, y = self.screen_point(client_point, probe)
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        time.sleep(0.15)
        subprocess.run(["xdotool", "click", "1"], check=True)
        time.sleep(0.4)

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
        time.sleep(0.5)

    def key(self, *keys):
        subprocess.run(["xdotool", "key"] + list(keys), check=True)
        time.sleep(0.3)

    def screenshot(self, label, probe=None):
        """Saves the window's area of the screen; returns the file path."""
        probe = probe or self.probe()
        self.shot_count += 1
        path = os.path.join(self.shots, f"{self.shot_count:02d}-{label}.png")
        geometry = f"{probe.window['w']}x{probe.window['h']}+{probe.window['x']}+{probe.window['y']}"
        full = os.path.join(self.scratch, "screen.png")
        subprocess.run(["import", "-window", "root", full], check=True)
        subprocess.run(["convert", full, "-crop", geometry, "+repage", path], check=True)
        return path

    TINTS = {"red": "(r>0.6 && g<0.45 && b<0.45) ? 1 : 0", "blue": "(b>0.6 && r<0.45 && g<0.45) ? 1 : 0"}

    def count_tinted(self, image, crop, tint):
        """How many pixels of the crop (w, h, x, y) are clearly red or clearly blue."""
        w, h, x, y = crop
        out = subprocess.run(["convert", image, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-fx", self.TINTS[tint],
                              "-format", "%[fx:int(mean*w*h+0.5)]", "info:"], capture_output=True, check=True)
        return int(out.stdout.decode())

    def rmse(self, image_a, image_b):
        result = subprocess.run(["compare", "-metric", "RMSE", image_a, image_b, "null:"], capture_output=True)
        text = result.stderr.decode()
        return float(text[text.find("(") + 1:text.find(")")])

    def rmse_to_skin(self, shot, area, layers):
        """How far an area (w, h, x, y) of a screenshot is from the skin images drawn there:
        the first layer cropped to the area, each further one (a button strip) laid over it
        with its first frame at the area's origin."""
        w, h, x, y = area
        reference = os.path.join(self.scratch, "skin-reference.png")
        command = ["convert", os.path.join(SKIN, layers[0]), "-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        for layer in layers[1:]:
            command += ["(", os.path.join(SKIN, layer), "-crop", f"{w}x{h}+0+0", "+repage", ")", "-composite"]
        subprocess.run(command + [reference], check=True)
        actual = os.path.join(self.scratch, "skin-actual.png")
        subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", actual], check=True)
        return self.rmse(actual, reference)

    def rmse_to_bottom_row(self, shot, background, top, height):
        """How far the strip of a screenshot from row `top` down is from the background's
        last row carried down over that height."""
        reference = os.path.join(self.scratch, "bottom-row-reference.png")
        subprocess.run(["convert", os.path.join(SKIN, background), "-gravity", "south", "-crop", "x1+0+0", "+repage",
                        "-scale", f"600x{height}!", reference], check=True)
        actual = os.path.join(self.scratch, "bottom-row-actual.png")
        subprocess.run(["convert", shot, "-crop", f"600x{height}+0+{top}", "+repage", actual], check=True)
        return self.rmse(actual, reference)

    def status_references(self):
        """The progress and finished images as they look over either background."""
        if hasattr(self, "_status_refs"):
            return self._status_refs
        w, h, x, y = STATUS_IMAGE
        refs = []
        for page, image in (("progress", "skin_progress.png"), ("finished", "skin_finished.png")):
            for background in ("skin_start_background.png", "skin_options_background.png"):
                ref = os.path.join(self.scratch, f"{page}-{background}")
                subprocess.run(["convert", os.path.join(SKIN, background), "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                                os.path.join(SKIN, image), "-composite", ref], check=True)
                refs.append((page, ref))
        self._status_refs = refs
        return refs

    def classify_page(self, shot, probe):
        """'failed' while the close button shows after an install began, else the status
        image that the screenshot's status area matches best ('progress', 'finished'), or
        'other'."""
        if probe.child(930) and probe.child(930)["visible"] == "1":
            return "failed"
        w, h, x, y = STATUS_IMAGE
        area = os.path.join(self.scratch, "status-area.png")
        subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", area], check=True)
        scored = sorted((self.rmse(area, ref), page) for page, ref in self.status_references())
        return scored[0][1] if scored[0][0] < 0.08 else "other"

    def follow_install_pages(self, probe, until_gone=True, timeout=90):
        """After the install was started: screenshots each page the window passes (one file
        per page) until the window is gone (or, with until_gone False, until a failure page
        shows). Returns the pages in the order seen; first_seen and last_seen map each to the
        first and last time it was seen, gone_at is when the window was first seen closing."""
        self.first_seen = {}
        self.last_seen = {}
        self.controls_on = {}  # page -> visible control ids when first seen
        pages = []
        deadline = time.time() + timeout
        self.gone_at = None  # when the window was first seen closing or gone
        while time.time() < deadline:
            seen_at = time.time()
            probe = self.probe()
            if not probe.found or probe.window.get("visible") != "1":
                if not probe.found and self.probe().found:
                    continue  # a reading that missed the window under load: it is still there
                self.gone_at = self.gone_at or seen_at
                if probe.found:
                    continue  # being destroyed
                return pages
            if "finished" in self.first_seen and not (probe.child(930) and probe.child(930)["visible"] == "1"):
                continue  # only a failure can follow the finished page; watch for it quickly
            shot = self.screenshot("page", probe)
            page = self.classify_page(shot, probe)
            if page == "other" and not self.probe().found:
                os.remove(shot)  # the window went while the screen was read
                self.shot_count -= 1
                self.gone_at = self.gone_at or seen_at
                return pages
            self.last_seen[page] = seen_at
            if page not in self.first_seen:
                self.first_seen[page] = seen_at
                self.controls_on[page] = probe.visible_ids()
                pages.append(page)
                os.rename(shot, shot.replace("-page.png", f"-{page}.png"))
            else:
                os.remove(shot)
                self.shot_count -= 1
            if page == "failed" and not until_gone:
                return pages
        raise AssertionError(f"window still open after {timeout} s; pages seen: {pages}")

    # --- the end ----------------------------------------------------------------------

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)
        subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True)
        if not self.keep:
            shutil.rmtree(self.scratch, ignore_errors=True)


class InstallerTestCase(unittest.TestCase):
    """One private prefix per test; the session is closed whatever happens."""

    def setUp(self):
        self.app = InstallerSession(f"{type(self).__name__}.{self._testMethodName}")
        self.addCleanup(self.app.close)
