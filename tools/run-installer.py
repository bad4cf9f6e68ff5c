"""tools/run.sh: starts an installer under Wine in a fresh copy of the build's prefix
(BUILD/run/last/prefix, kept for a look afterwards).

On a virtual display (VYR_AUTO_INSTALL=1) it presses express install itself and saves a
screenshot of each page it passes; on a person's display it waits for them. Then it prints
what the install left.

    run-installer.py INSTALLER.exe      (VYR_BUILD names the build tree)
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "app"))

from install_checks import SHORTCUTS, browser_windows  # noqa: E402
from installer_app import (EXPRESS_INSTALL, INSTALL_DIR_WIN, UNINSTALL_KEY, InstallerSession)  # noqa: E402


def report(app):
    print(f"wine prefix: {app.prefix}")
    values = app.reg_values(UNINSTALL_KEY) or {}
    directory = values.get("InstallLocation", (None, INSTALL_DIR_WIN))[1]
    folder = app.unix_path(directory)
    print(f"install folder {directory} ({folder}):")
    if os.path.isdir(folder):
        for root, _, files in sorted(os.walk(folder)):
            for name in sorted(files):
                path = os.path.join(root, name)
                print(f"  {os.path.relpath(path, folder)}  ({os.path.getsize(path)} bytes)")
    else:
        print("  (missing)")
    print(f"registry {UNINSTALL_KEY}:")
    for name, (kind, data) in sorted(values.items()):
        print(f"  {name}  {kind}  {data}")
    if not values:
        print("  (missing)")
    print("shortcuts:")
    for name, path in SHORTCUTS.items():
        print(f"  {'present' if app.unix_exists(path) else 'absent '}  {path}")
    print(f"browser running: {'yes' if browser_windows() else 'no'}")


def main():
    build = os.path.abspath(os.environ["VYR_BUILD"])
    automatic = os.environ.get("VYR_AUTO_INSTALL") == "1"
    shots = os.path.join(build, "run", "screens-" + time.strftime("%Y%m%d-%H%M%S"))
    app = InstallerSession("run", installer=sys.argv[1], shots=shots,
                           keep_prefix_in=os.path.join(build, "run", "last"))
    try:
        print(f"installer: {app.installer}")
        process = app.start()
        probe = app.wait_window()
        if automatic:
            app.screenshot("start", probe)
            app.click(EXPRESS_INSTALL, probe)
            pages = app.follow_install_pages(probe)
            print(f"pages passed: start, {', '.join(pages)}")
            print(f"screenshots: {shots}")
        code = process.wait()
        print(f"installer exit code: {code}")
        report(app)
        return code
    finally:
        app.close()


if __name__ == "__main__":
    sys.exit(main())
