"""Reads a product tree into the list of files a package carries, in record order, with
every name the package can't carry (refusals) and everything it drops (warnings).

Only regular files become records. Links are refused unless followed; a link that leads
nowhere, or back to a folder above it, is refused either way. Folders exist only as the
leading part of names, so an empty folder is dropped with a warning, and so is a file's
read-only mark: the package carries no attributes."""
import os
import stat
from dataclasses import dataclass, field

from packing import ansi_code_pages, windows_names
from packing.package_format import MAIN_EXECUTABLE


@dataclass
class TreeFile:
    name: str  # relative, backslash-separated
    path: str  # where its bytes are read
    size: int


@dataclass
class TreeScan:
    files: list = field(default_factory=list)
    refusals: list = field(default_factory=list)  # (name, reason)
    warnings: list = field(default_factory=list)  # (name, reason)

    def refuse(self, name, reasons):
        self.refusals.extend((name, reason) for reason in reasons)

    def warn(self, name, reason):
        self.warnings.append((name, reason))


def scan_tree(tree, codec="ascii", follow_links=False):
    scan = TreeScan()
    scan_folder(scan, tree, (), codec, follow_links, {os.path.realpath(tree)})
    for name, earlier in windows_names.case_collisions([f.name for f in scan.files]):
        scan.refuse(name, [f"is the same name as {earlier!r} on Windows, which compares names case-blind"])
    names = {f.name for f in scan.files}
    if MAIN_EXECUTABLE not in names:
        scan.refuse(MAIN_EXECUTABLE, ["is missing: the installer waits for it, so it is packed first"])
    scan.files.sort(key=lambda f: f.name != MAIN_EXECUTABLE)
    return scan


def scan_folder(scan, folder, components, codec, follow_links, folders_above):
    entries = sorted(os.scandir(folder), key=lambda e: e.name)
    if not entries and components:
        scan.warn("\\".join(components), "is an empty folder; the package carries files only, so it is not created")
    subfolders = []
    for entry in entries:
        entry_components = components + (entry.name,)
        name = "\\".join(entry_components)
        kind = classify(scan, entry, name, codec, follow_links)
        if kind == "file":
            add_file(scan, entry, entry_components, codec)
        elif kind == "folder":
            subfolders.append((entry, entry_components))
    for entry, entry_components in subfolders:
        real = os.path.realpath(entry.path)
        if real in folders_above:
            scan.refuse("\\".join(entry_components), ["is a link back to a folder above it"])
            continue
        scan_folder(scan, entry.path, entry_components, codec, follow_links, folders_above | {real})


def classify(scan, entry, name, codec, follow_links):
    """"file", "folder", or None for an entry refused by name."""
    problems = name_problems(entry.name, codec)
    if entry.is_symlink():
        target = os.readlink(entry.path)
        if not os.path.exists(entry.path):
            problems.append(f"is a link to {target!r}, which does not exist")
        elif not follow_links:
            problems.append(f"is a link to {target!r}; --follow-links packs what it points to")
    if problems:
        scan.refuse(name, problems)
        return None
    try:
        mode = os.stat(entry.path).st_mode
    except OSError as error:
        scan.refuse(name, [f"can't be read: {error.strerror}"])
        return None
    if stat.S_ISDIR(mode):
        return "folder"
    if stat.S_ISREG(mode):
        return "file"
    scan.refuse(name, ["is not a regular file (a device, a pipe or a socket)"])
    return None


def name_problems(component, codec):
    if any("\udc80" <= c <= "\udcff" for c in component):
        return ["is not UTF-8 text, so its characters are unknown"]
    return windows_names.component_problems(component) + ansi_code_pages.character_problems(component, codec)


def add_file(scan, entry, components, codec):
    name = "\\".join(components)
    problems = windows_names.path_problems(components) + ansi_code_pages.byte_length_problems(name, codec)
    if not os.access(entry.path, os.R_OK):
        problems.append("can't be read")
    if problems:
        scan.refuse(name, problems)
        return
    status = os.stat(entry.path)
    if not status.st_mode & 0o222:
        scan.warn(name, "is read-only; the package carries no attributes, so it installs writable")
    scan.files.append(TreeFile(name, entry.path, status.st_size))
