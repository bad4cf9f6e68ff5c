"""The package's check value: XXH3-64 (xxHash 0.8), computed by Debian's libxxhash, the
library whose header the installer compiles in, so both sides compute it the same way.

tools/pack ends every package with a 16-byte trailer: the value of every byte before it
(64 bits, little-endian) and the marker b"VYRXXH3\\0". A decoder that stops at the unpacked
size never reads it.

The build carries a 16-byte record beside the package in the installer (tools/package-check):
b"XXH3", the package's size (32 bits) and the value of all its bytes (64 bits), both
little-endian.
"""
import ctypes
import ctypes.util
import struct

TRAILER_MARKER = b"VYRXXH3\0"
TRAILER_SIZE = 8 + len(TRAILER_MARKER)
RECORD_MARKER = b"XXH3"


class CheckError(Exception):
    pass


def _library():
    name = ctypes.util.find_library("xxhash") or "libxxhash.so.0"
    try:
        library = ctypes.CDLL(name)
    except OSError:
        raise CheckError("libxxhash is missing (tools/install-deps.sh installs it)") from None
    library.XXH3_createState.restype = ctypes.c_void_p
    library.XXH3_freeState.argtypes = [ctypes.c_void_p]
    library.XXH3_64bits_reset.argtypes = [ctypes.c_void_p]
    library.XXH3_64bits_update.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
    library.XXH3_64bits_digest.argtypes = [ctypes.c_void_p]
    library.XXH3_64bits_digest.restype = ctypes.c_uint64
    return library


class Hasher:
    """XXH3-64 of bytes given in pieces."""

    def __init__(self):
        self._library = _library()
        self._state = self._library.XXH3_createState()
        if not self._state:
            raise MemoryError("XXH3 state")
        self._library.XXH3_64bits_reset(self._state)

    def __del__(self):
        if getattr(self, "_state", None):
            self._library.XXH3_freeState(self._state)

    def update(self, data):
        self._library.XXH3_64bits_update(self._state, bytes(data), len(data))

    def value(self):
        return self._library.XXH3_64bits_digest(self._state)


def check_value(data):
    hasher = Hasher()
    hasher.update(data)
    return hasher.value()


def trailer(value):
    return struct.pack("<Q", value) + TRAILER_MARKER


def trailer_value(package):
    """The value a package's trailer holds, or None when it ends without one."""
    if len(package) < TRAILER_SIZE or not package.endswith(TRAILER_MARKER):
        return None
    return struct.unpack_from("<Q", package, len(package) - TRAILER_SIZE)[0]


def record(package):
    """The build's record of a package; CheckError when its own trailer does not match it."""
    own = trailer_value(package)
    if own is not None and own != check_value(package[:-TRAILER_SIZE]):
        raise CheckError(f"the package is damaged: its check value {own:016x} does not match its bytes")
    if len(package) > 0xFFFFFFFF:
        raise CheckError("the package is 4 GiB or larger")
    return RECORD_MARKER + struct.pack("<IQ", len(package), check_value(package))

