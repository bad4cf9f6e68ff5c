#!/usr/bin/env python3
"""Unpacking benchmark: unpack.exe under Wine against native xz on the same LZMA stream.

    bench.py BUILD_DIR      (bench/run.sh runs it with a Wine server already up)

Makes (once) a realistic payload and its package under BUILD_DIR/bench, then measures, as
medians of VYR_BENCH_RUNS runs (default 5): unpack.exe under Wine (wall time, peak resident
memory), the decoding alone under Wine (decode_bench.exe), and `xz --format=raw -d` natively.
Prints the figures and their ratios; it asserts nothing.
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
WORK = os.path.join(BUILD, "bench")
PAYLOAD = os.path.join(WORK, "payload")
PACKAGE = os.path.join(WORK, "payload.pkg")
STREAM = os.path.join(WORK, "payload.lzma")
RUNS = int(os.environ.get("VYR_BENCH_RUNS", "5"))
XZ_DECODE = ["xz", "--format=raw", "--lzma1=lc=3,lp=0,pb=2,dict=16MiB", "-d", "-c"]
MB = 1_000_000


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def prepare():
    """Makes the payload, its package and the bare stream, once per build tree."""
    os.makedirs(WORK, exist_ok=True)
    made = os.path.join(WORK, "payload.complete")
    if not os.path.exists(made):
        for stale in (PACKAGE, STREAM):
            if os.path.exists(stale):
                os.remove(stale)
        shutil.rmtree(PAYLOAD, ignore_errors=True)
        print("making the payload ...", flush=True)
        subprocess.run([sys.executable, os.path.join(SOURCE, "bench", "make_payload.py"), PAYLOAD], check=True)
        open(made, "w").close()
    if not os.path.exists(STREAM):
        print("packing it (about two minutes) ...", flush=True)
        subprocess.run([os.path.join(SOURCE, "tools", "pack"), PAYLOAD, PACKAGE], check=True)
        with open(PACKAGE, "rb") as f, open(STREAM + ".part", "wb") as out:
            f.seek(9)
            shutil.copyfileobj(f, out)
        os.replace(STREAM + ".part", STREAM)


def timed(command, **kwargs):
    """Wall seconds, peak resident MB (GNU time) and stdout of one run."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        started = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%M"] + command,
                                stdout=kwargs.pop("stdout", subprocess.PIPE), check=True, **kwargs)
        seconds = time.perf_counter() - started
        peak_kb = int(report.read().split()[-1])
    return seconds, peak_kb * 1024 / MB, result.stdout


def native_xz():
    with open(STREAM, "rb") as stream:
        seconds, _, _ = timed(XZ_DECODE, stdin=stream, stdout=subprocess.DEVNULL)
    return seconds


def wine_unpack(run):
    out = os.path.join(WORK, f"out-{run}")
    shutil.rmtree(out, ignore_errors=True)
    exe = os.path.join(BUILD, "bin", "unpack.exe")
    seconds, peak, _ = timed(["wine", exe, windows_path(PACKAGE), windows_path(out)])
    files = sum(len(names) for _, _, names in os.walk(out))
    shutil.rmtree(out, ignore_errors=True)
    return seconds, peak, files


def wine_decode():
    exe = os.path.join(BUILD, "bin", "decode_bench.exe")
    _, peak, output = timed(["wine", exe, windows_path(PACKAGE)])
    return float(output.decode().split(" in ")[1].split()[0]), peak


def median(values):
    return statistics.median(values)


def main():
    prepare()
    decoded = sum(os.path.getsize(os.path.join(d, n)) for d, _, ns in os.walk(PAYLOAD) for n in ns)
    files = sum(len(ns) for _, _, ns in os.walk(PAYLOAD))
    package = os.path.getsize(PACKAGE)
    print(f"payload: {files} files, {decoded:,} bytes; package {package:,} bytes ({100 * package / decoded:.1f}%)")

    wine_unpack("warm-up")
    xz, unpack, unpack_peak, decode, decode_peak, written = [], [], [], [], [], 0
    for run in range(RUNS):
        xz.append(native_xz())
        seconds, peak, written = wine_unpack(run)
        unpack.append(seconds)
        unpack_peak.append(peak)
        seconds, peak = wine_decode()
        decode.append(seconds)
        decode_peak.append(peak)

    budget = (decoded + package) / MB + 32
    print(f"medians of {RUNS} runs:")
    print(f"  native xz --format=raw -d        {median(xz):6.2f} s")
    print(f"  unpack.exe under Wine (wall)     {median(unpack):6.2f} s   {written} files written")
    print(f"  decoding alone under Wine        {median(decode):6.2f} s")
    print(f"  unpack / native xz               {median(unpack) / median(xz):6.2f}   (goal <= 1.25)")
    print(f"  decoding alone / native xz       {median(decode) / median(xz):6.2f}")
    print(f"  unpack.exe peak resident memory  {max(unpack_peak):6.1f} MB (goal <= {budget:.1f} MB: "
          f"decoded + package + 32 MB)")
    print(f"  decode_bench peak resident       {max(decode_peak):6.1f} MB")


if __name__ == "__main__":
    main()
