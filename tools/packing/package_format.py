"""The installer's package format.

A package is a 9-byte header (unpacked size, 32-bit little-endian; 5 LZMA property bytes)
followed by a raw LZMA1 stream (lc 3, lp 0, pb 2, 16 MiB dictionary) and the 16-byte trailer
with its check value (package_check.py). Decoded, the stream is
one record per file: name length (16 bits), reserved (16 bits, 24), data length (32 bits),
name, data. Names are relative, backslash-separated, 8-bit text in an ANSI code page.
"""
import lzma
import struct

MAIN_EXECUTABLE = "App\\VyrBrowserC.exe"
RESERVED = 24
MAX_NAME_BYTES = 259
MAX_UNPACKED_SIZE = 0xFFFFFFFF
RECORD_HEADER = struct.Struct("<HHI")
PACKAGE_HEADER_SIZE = 9
LC, LP, PB = 3, 0, 2
DICT_SIZE = 16 * 1024 * 1024
FILTERS = [{"id": lzma.FILTER_LZMA1, "preset": 6, "lc": LC, "lp": LP, "pb": PB, "dict_size": DICT_SIZE}]


def lzma_properties():
    return bytes([(PB * 5 + LP) * 9 + LC]) + struct.pack("<I", DICT_SIZE)


def package_header(unpacked_size):
    return struct.pack("<I", unpacked_size) + lzma_properties()


def record_header(encoded_name, data_length):
    return RECORD_HEADER.pack(len(encoded_name), RESERVED, data_length)


def record_size(encoded_name, data_length):
    return RECORD_HEADER.size + len(encoded_name) + data_length
