"""The code pages record names can be written in: Windows' ANSI code pages, by the Python
codec that writes each. The installer reads names in the ANSI code page of the Windows it
runs on, so names outside ASCII read right only where that code page is the package's."""
import codecs

from packing.package_format import MAX_NAME_BYTES

# Canonical codec name: (Windows code page, the Windows that use it).
ANSI_CODE_PAGES = {
    "ascii": (None, "every Windows"),
    "cp874": (874, "Thai"),
    "cp932": (932, "Japanese"),
    "gbk": (936, "Chinese (Simplified)"),
    "cp949": (949, "Korean"),
    "cp950": (950, "Chinese (Traditional)"),
    "cp1250": (1250, "Central European"),
    "cp1251": (1251, "Cyrillic"),
    "cp1252": (1252, "Western European"),
    "cp1253": (1253, "Greek"),
    "cp1254": (1254, "Turkish"),
    "cp1255": (1255, "Hebrew"),
    "cp1256": (1256, "Arabic"),
    "cp1257": (1257, "Baltic"),
    "cp1258": (1258, "Vietnamese"),
}

CODEPAGE_HELP = ("--codepage CODEC writes names in the ANSI code page of the Windows the package is for "
                 "(cp936 for Chinese (Simplified), cp932 Japanese, cp1252 Western European...); "
                 "such a package installs its names correctly only on Windows whose ANSI code page that is")


def ansi_code_page(codec):
    """(code page, the Windows that use it) for a codec name, or None when it writes no
    Windows ANSI code page."""
    try:
        return ANSI_CODE_PAGES.get(codecs.lookup(codec).name)
    except LookupError:
        return None


def where_it_installs(codec):
    """Words saying on which Windows names written by this codec read correctly."""
    number, windows = ansi_code_page(codec)
    if number is None:
        return "names are ASCII and read the same on every Windows"
    return (f"names are written in code page {number} and read correctly only on Windows whose ANSI code page "
            f"is {number} ({windows}); elsewhere they install under other names")


def writes(character, codec):
    try:
        character.encode(codec)
        return True
    except UnicodeEncodeError:
        return False


def character_problems(component, codec):
    """Why this file or folder name can't be written in this codec; empty when it can."""
    outside = "".join(sorted({c for c in component if not writes(c, codec)}))
    if outside:
        return [f"holds {outside!r}, which code page {codec} can't write; {CODEPAGE_HELP}"]
    return []


def byte_length_problems(name, codec):
    """Why a whole record name is too long in this codec; empty when it fits."""
    length = len(name.encode(codec))
    if length > MAX_NAME_BYTES:
        return [f"is {length} bytes in {codec}; a record's name holds at most {MAX_NAME_BYTES}"]
    return []
