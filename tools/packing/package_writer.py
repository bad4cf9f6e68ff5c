"""Writes a package from the files of a tree scan, streaming: the unpacked size follows from
the files' sizes before anything is compressed, and each file is read and compressed in
chunks, so memory stays what the compressor needs, whatever the tree's size. The package
ends with the check value of every byte written before it."""
import lzma
import os

from packing.package_check import Hasher, trailer
from packing.package_format import (FILTERS, MAX_UNPACKED_SIZE, package_header, record_header, record_size)

CHUNK_SIZE = 1 << 20


class PackError(Exception):
    pass


def unpacked_size(records):
    return sum(record_size(encoded, file.size) for file, encoded in records)


def write_package(files, out, codec, on_bytes=lambda count: None):
    """Writes OUT.part and renames it to OUT once whole; nothing is left at OUT.part when a
    file can't be read or changed size since the scan. on_bytes(count) follows the data."""
    records = [(file, file.name.encode(codec)) for file in files]
    size = unpacked_size(records)
    if size > MAX_UNPACKED_SIZE:
        raise PackError(f"the files add up to {size} bytes with their record headers; "
                        f"a package holds at most {MAX_UNPACKED_SIZE}")
    part = out + ".part"
    try:
        with open(part, "wb") as sink:
            checked = CheckedSink(sink)
            checked.write(package_header(size))
            compressor = lzma.LZMACompressor(lzma.FORMAT_RAW, filters=FILTERS)
            for file, encoded in records:
                checked.write(compressor.compress(record_header(encoded, file.size) + encoded))
                for chunk in file_chunks(file):
                    checked.write(compressor.compress(chunk))
                    on_bytes(len(chunk))
            checked.write(compressor.flush())
            sink.write(trailer(checked.hasher.value()))
        os.replace(part, out)
    except BaseException:
        if os.path.exists(part):
            os.remove(part)
        raise


class CheckedSink:
    """Writes to a file and keeps the check value of what it wrote."""

    def __init__(self, sink):
        self.sink = sink
        self.hasher = Hasher()

    def write(self, data):
        self.hasher.update(data)
        self.sink.write(data)


def file_chunks(file):
    """The file's bytes in chunks, exactly as many as the scan saw."""
    remaining = file.size
    with open(file.path, "rb") as source:
        while remaining:
            chunk = source.read(min(CHUNK_SIZE, remaining))
            if not chunk:
                break
            remaining -= len(chunk)
            yield chunk
        if remaining or source.read(1):
            raise PackError(f"{file.name}: changed size while being packed")
