#!/usr/bin/env python3
"""Benchmark: what a person waits for, side by side on one payload like the real product's.

    bench.py BUILD_DIR      (bench/run.sh builds the programs and runs it with a Wine server up)

Measures, as medians of VYR_BENCH_RUNS runs (default 5): `xz --format=raw -d` of the package's
stream natively; unpack.exe under Wine (wall time, peak resident memory); the decoding alone
under Wine (decode_bench.exe); a whole express install with the installer built around the
payload (VyrDUduzoBench.exe), from the click on the express-install button to the finished
page on the screen, with the installer's peak resident memory by then (against the demo
installer's, measured once the same way); and an NSIS 3 installer around the same files (solid LZMA, 16 MiB
dictionary, made once by makensis) run silently under Wine into an empty folder. Once each:
unpack.exe on the demo package (the peak the memory goal is measured from) and on a product
that decodes to 3.6 GB (bench/make_large_package.py). Prints the figures and their ratios;
it asserts nothing.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1])
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(SOURCE, "tests", "app"))
from installer_app import EXPRESS_INSTALL, INSTALL_DIR_WIN, SKIN, STATUS_IMAGE, InstallerSession  # noqa: E402
sys.path.insert(0, os.path.join(SOURCE, "tools"))
from packing.package_check import TRAILER_SIZE, trailer_value  # noqa: E402

WORK = os.path.join(BUILD, "bench")
PAYLOAD = os.path.join(WORK, "payload")
PACKAGE = os.path.join(WORK, "payload.pkg")
STREAM = os.path.join(WORK, "payload.lzma")
LARGE_PACKAGE = os.path.join(WORK, "large.pkg")
DEMO_PACKAGE = os.path.join(BUILD, "demo", "demo-package.lzma")
NSIS_SCRIPT = os.path.join(WORK, "nsis-setup.nsi")
NSIS_SETUP = os.path.join(WORK, "nsis-setup.exe")
INSTALLER = os.path.join(BUILD, "bin", "VyrDUduzoBench.exe")
DEMO_INSTALLER = os.path.join(BUILD, "bin", "VyrDUduzo.exe")
RUNS = int(os.environ.get("VYR_BENCH_RUNS", "5"))
XZ_DECODE = ["xz", "--format=raw", "--lzma1=lc=3,lp=0,pb=2,dict=16MiB", "-d", "-c"]
MB = 1_000_000

NSIS_SOURCE = """Unicode true
SetCompressor /SOLID lzma
SetCompressorDictSize 16
Name "Vyr benchmark"
OutFile "{out}"
InstallDir "C:\\vyr-nsis"
RequestExecutionLevel user
Section
  SetOutPath "$INSTDIR"
  File /r "{payload}/*"
SectionEnd
"""


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def is_newer(path, than):
    return os.path.exists(path) and os.path.getmtime(path) >= os.path.getmtime(than)


def prepare():
    """The bare stream, the large product and the NSIS installer, made again when their
    source is newer."""
    if not is_newer(LARGE_PACKAGE, os.path.join(SOURCE, "bench", "make_large_package.py")):
        print("making the 3.6 GB product's package (a minute or two) ...", flush=True)
        subprocess.run(["python3", os.path.join(SOURCE, "bench", "make_large_package.py"), LARGE_PACKAGE + ".part"],
                       check=True)
        os.replace(LARGE_PACKAGE + ".part", LARGE_PACKAGE)
    if not is_newer(STREAM, PACKAGE):
        # The raw stream alone: after the 9-byte header, before the check value's trailer,
        # which native xz would take for more of the stream.
        with open(PACKAGE, "rb") as f:
            package = f.read()
        end = len(package) - (TRAILER_SIZE if trailer_value(package) is not None else 0)
        with open(STREAM + ".part", "wb") as out:
            out.write(package[9:end])
        os.replace(STREAM + ".part", STREAM)
    if not is_newer(NSIS_SETUP, PACKAGE):
        print("making the NSIS installer (a few minutes) ...", flush=True)
        with open(NSIS_SCRIPT, "w") as script:
            script.write(NSIS_SOURCE.format(out=NSIS_SETUP + ".part", payload=PAYLOAD))
        subprocess.run(["makensis", "-V2", NSIS_SCRIPT], check=True)
        os.replace(NSIS_SETUP + ".part", NSIS_SETUP)


def timed(command, **kwargs):
    """Wall seconds, peak resident MB (GNU time) and stdout of one run."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        started = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%M"] + command,
                                stdout=kwargs.pop("stdout", subprocess.PIPE), check=True, **kwargs)
        seconds = time.perf_counter() - started
        peak_kb = int(report.read().split()[-1])
    return seconds, peak_kb * 1024 / MB, result.stdout


def count_files(folder):
    return sum(len(names) for _, _, names in os.walk(folder))


def native_xz():
    with open(STREAM, "rb") as stream:
        seconds, _, _ = timed(XZ_DECODE, stdin=stream, stdout=subprocess.DEVNULL)
    return seconds


def into_empty_folder(name, command):
    """Runs command(Windows path of a fresh folder); wall seconds, peak MB, files written."""
    out = os.path.join(WORK, name)
    shutil.rmtree(out, ignore_errors=True)
    seconds, peak, _ = timed(command(windows_path(out)))
    files = count_files(out)
    shutil.rmtree(out, ignore_errors=True)
    return seconds, peak, files


def wine_unpack(run, package=PACKAGE):
    exe = os.path.join(BUILD, "bin", "unpack.exe")
    return into_empty_folder(f"out-{run}", lambda out: ["wine", exe, windows_path(package), out])


def nsis_install(run):
    # NSIS takes the folder as the last argument, unquoted.
    return into_empty_folder(f"nsis-{run}", lambda out: ["wine", NSIS_SETUP, "/S", "/D=" + out])


def wine_decode():
    exe = os.path.join(BUILD, "bin", "decode_bench.exe")
    _, peak, output = timed(["wine", exe, windows_path(PACKAGE)])
    decode_line, check_line = output.decode().splitlines()[:2]
    seconds = [float(line.split(" in ")[1].split()[0]) for line in (decode_line, check_line)]
    return seconds[0], peak, seconds[1]


def resident_peak(program):
    """Peak resident MB so far (VmHWM) of the running Wine process of `program`."""
    name = os.path.basename(program).lower().encode()
    peaks = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if name not in f.read().lower():
                    continue
            with open(f"/proc/{pid}/status") as f:
                peaks += [int(line.split()[1]) * 1024 / MB for line in f if line.startswith("VmHWM:")]
        except OSError:
            continue
    return max(peaks, default=0.0)


class ExpressInstall:
    """An installer, clicked the way a person does (tests/app's driver), in a private copy of
    the build's prefix, timed from the click to the finished page; with its peak resident
    memory by then."""

    def __init__(self, installer=INSTALLER):
        self.installer = installer
        self.session = InstallerSession("bench", installer=installer, shots=os.path.join(WORK, "screens"))
        self.status = {page: self.status_pixels(image) for page, image in
                       (("progress", "skin_progress.png"), ("finished", "skin_finished.png"))}

    @staticmethod
    def status_pixels(image):
        w, h, x, y = STATUS_IMAGE
        return subprocess.run(["convert", os.path.join(SKIN, "skin_start_background.png"), "-crop",
                               f"{w}x{h}+{x}+{y}", "+repage", os.path.join(SKIN, image), "-composite",
                               "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

    def shows_finished(self, window):
        w, h, x, y = STATUS_IMAGE
        shown = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{window[0] + x}+{window[1] + y}",
                                "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

        def distance(reference):
            return sum(abs(a - b) for a, b in zip(shown, reference))
        return distance(self.status["finished"]) < distance(self.status["progress"])

    def run(self):
        shutil.rmtree(self.session.unix_path(INSTALL_DIR_WIN), ignore_errors=True)
        process = self.session.start()
        probe = self.session.wait_window()
        window = (int(probe.window["x"]), int(probe.window["y"]))
        self.session.move(EXPRESS_INSTALL, probe)
        time.sleep(0.3)
        clicked = time.perf_counter()
        subprocess.run(["xdotool", "click", "1"], check=True)
        while not self.shows_finished(window):
            if time.perf_counter() - clicked > 600:
                raise RuntimeError("no finished page 10 minutes after the click")
        seconds = time.perf_counter() - clicked
        peak = resident_peak(self.installer)
        self.session.wait_exit(process, 120)
        self.restart_wine()
        return seconds, peak

    def restart_wine(self):
        """Ends whatever the install left running (the payload's "browser" is a library, not a
        program) and starts the prefix's services again with their output detached, as the
        session does at first: started by a probe, they would keep its output open."""
        for option in ("-k", "-w"):
            subprocess.run(["wineserver", option], env=self.session.env, capture_output=True)
        subprocess.run(["wine", "cmd", "/c", "exit"], env=self.session.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)

    def close(self):
        self.session.close()


def median(values):
    return statistics.median(values)


def main():
    prepare()
    decoded = sum(os.path.getsize(os.path.join(d, n)) for d, _, ns in os.walk(PAYLOAD) for n in ns)
    files = count_files(PAYLOAD)
    package = os.path.getsize(PACKAGE)
    print(f"payload: {files} files, {decoded:,} bytes; package {package:,} bytes ({100 * package / decoded:.1f}%); "
          f"NSIS installer {os.path.getsize(NSIS_SETUP):,} bytes")

    wine_unpack("warm-up")
    nsis_install("warm-up")
    figures = {name: [] for name in ("xz", "unpack", "unpack peak", "decode", "decode peak", "check", "install", "nsis")}
    written = nsis_written = 0
    for run in range(RUNS):
        figures["xz"].append(native_xz())
        seconds, peak, written = wine_unpack(run)
        figures["unpack"].append(seconds)
        figures["unpack peak"].append(peak)
        seconds, peak, check_seconds = wine_decode()
        figures["decode"].append(seconds)
        figures["decode peak"].append(peak)
        figures["check"].append(check_seconds)
        seconds, _, nsis_written = nsis_install(run)
        figures["nsis"].append(seconds)
    install = ExpressInstall()
    try:
        install.run()
        figures["install"], figures["install peak"] = zip(*[install.run() for _ in range(RUNS)])
    finally:
        install.close()
    demo_install = ExpressInstall(DEMO_INSTALLER)
    try:
        demo_install_peak = demo_install.run()[1]
    finally:
        demo_install.close()

    demo_peak = wine_unpack("demo", DEMO_PACKAGE)[1]
    large_seconds, large_peak, large_files = wine_unpack("large", LARGE_PACKAGE)
    m = {name: median(values) for name, values in figures.items()}
    allowance = (16 + 32) * 1024 * 1024 / MB
    print(f"medians of {RUNS} runs:")
    print(f"  native xz --format=raw -d                    {m['xz']:6.2f} s")
    print(f"  unpack.exe under Wine (wall)                 {m['unpack']:6.2f} s   {written} files written")
    print(f"  decoding alone under Wine                    {m['decode']:6.2f} s")
    print(f"  package check (XXH3-64) under Wine           {m['check']:6.2f} s   "
          f"{package / m['check'] / 1e6:,.0f} MB/s, twice per install")
    print(f"  express install, click to finished page      {m['install']:6.2f} s")
    print(f"  NSIS 3 silent install under Wine (wall)      {m['nsis']:6.2f} s   {nsis_written} files written")
    print(f"  unpack / native xz                           {m['unpack'] / m['xz']:6.2f}   (goal <= 0.95)")
    print(f"  decoding alone / native xz                   {m['decode'] / m['xz']:6.2f}")
    print(f"  express install / NSIS silent install        {m['install'] / m['nsis']:6.2f}   (goal <= 0.6)")
    print(f"  unpack.exe peak resident memory              {max(figures['unpack peak']):6.1f} MB "
          f"(goal <= {demo_peak + allowance:.1f} MB: the demo package's {demo_peak:.1f} MB + dictionary + 32 MiB)")
    print(f"  installer peak resident memory               {max(figures['install peak']):6.1f} MB "
          f"(goal <= {demo_install_peak + allowance:.1f} MB: the demo installer's {demo_install_peak:.1f} MB + "
          f"dictionary + 32 MiB)")
    print(f"  3.6 GB product: unpack.exe (one run)         {large_seconds:6.2f} s   {large_files} files written, "
          f"peak {large_peak:.1f} MB")
    print(f"  decode_bench peak resident                   {max(figures['decode peak']):6.1f} MB")


if __name__ == "__main__":
    main()
