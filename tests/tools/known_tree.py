"""A small product tree made the same way every time, and the package tools/pack made of it
with --codepage cp936 (fixtures/known-cp936.pkg, committed as the packer wrote it)."""
import os
import random

KNOWN_PACKAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "known-cp936.pkg")
KNOWN_CODEPAGE = "cp936"


def known_files():
    rng = random.Random(21)
    return {
        "App/VyrBrowserC.exe": b"MZ" + bytes(rng.randrange(256) for _ in range(3000)) + b"\0" * 5000,
        "App/VyrBrowserCUninstall.exe": b"MZ" + b"\x90" * 700,
        "App/locales/zh-CN.pak": "".join(f"msg{i}=文本 {i}\n" for i in range(400)).encode("utf-8"),
        "App/乗/表.txt": "表".encode("utf-8"),
        "User Data/First Run": b"",
        "User Data/Default/Preferences": b'{"homepage":"about:blank"}',
    }


def write_tree(root, files):
    for relative, data in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
