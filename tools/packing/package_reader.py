"""Reads a package's records back, streaming, as the installer walks them: each record's
name and size, with the data decoded and passed over."""
import lzma
import struct

from packing.package_format import PACKAGE_HEADER_SIZE, RECORD_HEADER

CHUNK_SIZE = 1 << 20


class PackageError(Exception):
    pass


def lzma_filters(properties):
    """The raw LZMA1 filter the 5 property bytes describe."""
    lc_lp_pb, dict_size = properties[0], struct.unpack("<I", properties[1:5])[0]
    if lc_lp_pb >= 9 * 5 * 5:
        raise PackageError(f"the LZMA property byte {lc_lp_pb:#04x} is not valid")
    return [{"id": lzma.FILTER_LZMA1, "lc": lc_lp_pb % 9, "lp": lc_lp_pb // 9 % 5, "pb": lc_lp_pb // 45,
             "dict_size": dict_size}]


def decoded_chunks(source, unpacked_size, filters):
    """The decoded stream in chunks, up to its unpacked size; bytes after it are not read."""
    decompressor = lzma.LZMADecompressor(lzma.FORMAT_RAW, filters=filters)
    produced = 0
    while produced < unpacked_size:
        data = b""
        if decompressor.needs_input:
            data = source.read(CHUNK_SIZE)
            if not data:
                return
        try:
            chunk = decompressor.decompress(data, min(CHUNK_SIZE, unpacked_size - produced))
        except lzma.LZMAError as error:
            raise PackageError(f"the stream is damaged after {produced} decoded bytes: {error}") from None
        produced += len(chunk)
        yield chunk
        if decompressor.eof:
            return


class DecodedBytes:
    """Takes and skips bytes of a stream that comes in chunks; counts what it has passed."""

    def __init__(self, chunks):
        self.chunks = chunks
        self.buffer = bytearray()
        self.position = 0

    def fill(self, count):
        while len(self.buffer) < count:
            chunk = next(self.chunks, None)
            if chunk is None:
                return False
            self.buffer += chunk
        return True

    def take(self, count):
        """The next `count` bytes, or None when the stream ends before them."""
        if not self.fill(count):
            return None
        taken = bytes(self.buffer[:count])
        del self.buffer[:count]
        self.position += count
        return taken

    def skip(self, count):
        """Passes over `count` bytes; False when the stream ends before them."""
        while count:
            if not self.buffer and not self.fill(1):
                return False
            passed = min(count, len(self.buffer))
            del self.buffer[:passed]
            self.position += passed
            count -= passed
        return True


def package_records(path):
    """(name bytes, data length) of each record in stream order. Like the installer, fewer
    than 8 trailing bytes end the walk; 8 or more are read as a record."""
    with open(path, "rb") as source:
        header = source.read(PACKAGE_HEADER_SIZE)
        if len(header) < PACKAGE_HEADER_SIZE:
            raise PackageError(f"the package is {len(header)} bytes, "
                               f"shorter than its {PACKAGE_HEADER_SIZE}-byte header")
        unpacked_size = struct.unpack("<I", header[:4])[0]
        stream = DecodedBytes(decoded_chunks(source, unpacked_size, lzma_filters(header[4:9])))
        while stream.fill(RECORD_HEADER.size):
            name_length, _, data_length = RECORD_HEADER.unpack(stream.take(RECORD_HEADER.size))
            name = stream.take(name_length)
            if name is None or not stream.skip(data_length):
                shown = "" if name is None else f" {name!r}"
                raise PackageError(f"the stream ends inside record{shown} at byte {stream.position} "
                                   f"of {unpacked_size}")
            yield name, data_length
        if stream.position + len(stream.buffer) < unpacked_size:
            raise PackageError(f"the stream ends after {stream.position + len(stream.buffer)} of its "
                               f"{unpacked_size} bytes")
