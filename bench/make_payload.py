#!/usr/bin/env python3
"""Lays out a realistic browser payload for the benchmark: about 190 MB over 263 files that
pack to roughly a quarter of their size, like the real product (program libraries, one very
large core library, already-compressed resource packs, locale texts, a small profile).

    make_payload.py OUT_TREE

Program code is taken from the 32-bit Windows libraries Wine installs on this machine;
the rest is generated from fixed seeds, so the same machine always gets the same payload.
"""
import os
import random
import sys

TOTAL = 190_000_000
LIBRARY_DIR = "/usr/lib/i386-linux-gnu/wine/i386-windows"
CORE_SIZE = 70_000_000
LIBRARY_COUNT = 158
LOCALE_COUNT = 52
PROFILE_FILES = 48  # including empty ones
COMPRESSED_PACKS = {"App\\resources.pak": 24_000_000, "App\\vyr_100_percent.pak": 4_000_000}
WORDS = ("browser tab window bookmark history download settings privacy search engine page reload "
         "back forward home extension password cookie cache proxy network security certificate "
         "打开 关闭 新建 标签页 窗口 书签 历史 下载 设置 隐私 搜索 页面 刷新 扩展 密码 安全 证书").split()


def libraries():
    names = sorted(n for n in os.listdir(LIBRARY_DIR) if n.endswith(".dll"))
    return [os.path.join(LIBRARY_DIR, n) for n in names if os.path.getsize(os.path.join(LIBRARY_DIR, n)) > 65536]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def pick_libraries(paths, budget):
    """LIBRARY_COUNT libraries of consecutive sizes whose total comes closest to budget."""
    by_size = sorted(paths, key=lambda p: (os.path.getsize(p), p))
    sizes = [os.path.getsize(p) for p in by_size]
    windows = range(len(by_size) - LIBRARY_COUNT + 1)
    best = min(windows, key=lambda i: abs(sum(sizes[i:i + LIBRARY_COUNT]) - budget))
    return by_size[best:best + LIBRARY_COUNT]


def locale_text(rng, size):
    lines, length = [], 0
    while length < size:
        line = f"IDS_{rng.randrange(1 << 20):05X}=" + " ".join(rng.choice(WORDS) for _ in range(rng.randrange(3, 12)))
        lines.append(line)
        length += len(line.encode("utf-8")) + 1
    return ("\n".join(lines) + "\n").encode("utf-8")


def payload():
    rng = random.Random(189786853)
    libs = libraries()
    files = {"App\\VyrBrowserC.exe": read(libs[0]), "App\\VyrBrowserCUninstall.exe": read(libs[1])}
    for name, size in COMPRESSED_PACKS.items():
        files[name] = rng.randbytes(size)
    for i in range(LOCALE_COUNT):
        files[f"App\\locales\\locale{i:02d}.pak"] = locale_text(rng, 180_000)
    for i in range(PROFILE_FILES):
        size = 0 if i % 6 == 0 else rng.randrange(200, 60_000)
        files[f"User Data\\Default\\Profile Item {i:02d}"] = locale_text(rng, size) if size else b""

    rest = libs[2:]
    for path in pick_libraries(rest, TOTAL - CORE_SIZE - sum(len(d) for d in files.values())):
        rest.remove(path)
        files["App\\lib\\" + os.path.basename(path)] = read(path)
    core_size = TOTAL - sum(len(d) for d in files.values())
    core = bytearray()
    for path in reversed(rest[LIBRARY_COUNT:]):
        if len(core) >= core_size:
            break
        core += read(path)
    files["App\\vyr_core.dll"] = bytes(core[:core_size])
    return files


def main(out):
    for name, data in payload().items():
        path = os.path.join(out, *name.split("\\"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
