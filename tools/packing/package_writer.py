"""Writes a package from the files of a tree scan, streaming: the unpacked size follows from
the files' sizes before anything is compressed, and each file is read and compressed in
chunks, so memory stays what the compressor needs, whatever the tree's size."""
import lzma
import os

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
            sink.write(package_header(size))
            compressor = lzma.LZMACompressor(lzma.FORMAT_RAW, filters=FILTERS)
            for file, encoded in records:
                sink.write(compressor.compress(record_header(encoded, file.size) + encoded))
                for chunk in file_chunks(file):
                    sink.write(compressor.compress(chunk))
                    on_bytes(len(chunk))
            sink.write(compressor.flush())
        os.replace(part, out)
    except BaseException:
        if os.path.exists(part):
            os.remove(part)
        raise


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
