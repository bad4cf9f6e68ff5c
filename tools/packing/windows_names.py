"""Which names of a product tree Windows can hold below the install folder.

A record's name is joined to the install folder, so its limits depend on that folder's
length. The longest install folder supported is INSTALL_FOLDER_BUDGET characters, its
trailing backslash included: the default folder, C:\\Users\\NAME\\AppData\\Local\\Vyr\\VyrBrowserC\\,
takes 60 under a 20-character user name (the longest a Windows account has), which leaves
room for a profile folder with a domain suffix or a shorter folder a person picks.
Lengths are counted in UTF-16 units, as Windows counts them.
"""

INSTALL_FOLDER_BUDGET = 80
# MAX_PATH less its terminating NUL: the longest path a classic Windows call takes.
MAX_PATH_LENGTH = 259
# Folders are created with CreateDirectoryW, whose paths must leave room for an 8.3 name.
MAX_FOLDER_PATH_LENGTH = 247
MAX_NAME_LENGTH = MAX_PATH_LENGTH - INSTALL_FOLDER_BUDGET
MAX_FOLDER_NAME_LENGTH = MAX_FOLDER_PATH_LENGTH - INSTALL_FOLDER_BUDGET

REFUSED_CHARACTERS = '<>:"|?*\\'
DEVICE_NAMES = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"} | \
    {f"{port}{n}" for port in ("COM", "LPT") for n in range(1, 10)}


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def shown_character(c):
    return repr(c) if c.isprintable() else f"U+{ord(c):04X}"


def component_problems(component):
    """Why Windows can't hold this one file or folder name; empty when it can."""
    problems = []
    refused = sorted({c for c in component if c in REFUSED_CHARACTERS or ord(c) < 0x20})
    if refused:
        problems.append("holds " + ", ".join(map(shown_character, refused)) + ", which Windows refuses in a name")
    device = component.split(".", 1)[0].rstrip(" ").upper()
    if device in DEVICE_NAMES:
        problems.append(f"{device} names a device on Windows, with any extension")
    if component.endswith((".", " ")):
        problems.append("ends with a dot or a space, which Windows drops")
    return problems


def path_problems(components):
    """Why a file with this relative path can't be made below an install folder of the
    longest supported length; empty when it can."""
    problems = []
    name = "\\".join(components)
    if utf16_length(name) > MAX_NAME_LENGTH:
        problems.append(f"is {utf16_length(name)} characters long; below an install folder of "
                        f"{INSTALL_FOLDER_BUDGET} its path would pass Windows' {MAX_PATH_LENGTH} "
                        f"(names may be {MAX_NAME_LENGTH})")
    folder = "\\".join(components[:-1])
    if utf16_length(folder) > MAX_FOLDER_NAME_LENGTH:
        problems.append(f"its folder is {utf16_length(folder)} characters long; below an install folder of "
                        f"{INSTALL_FOLDER_BUDGET} Windows can't create it (folders may be {MAX_FOLDER_NAME_LENGTH})")
    return problems


def case_collisions(names):
    """Names that are one on Windows, which compares names case-blind: each later name that
    meets an earlier one (a file or any folder above it), with the earlier name."""
    seen = {}
    collisions = []
    for name in names:
        components = name.split("\\")
        for depth in range(1, len(components) + 1):
            path = "\\".join(components[:depth])
            key = path.upper()
            earlier = seen.setdefault(key, path)
            if earlier != path:
                collisions.append((name, earlier))
                break
    return collisions
