"""What a person sees while packing: a progress line (bytes done, rate, time left) on a
terminal only, and one closing line."""
import sys

from tqdm import tqdm


def progress_bar(total_bytes, stream=sys.stderr):
    """A bar over the files' bytes, drawn on `stream` when it is a terminal and left off
    otherwise; gone once closed."""
    return tqdm(total=total_bytes, unit="B", unit_scale=True, unit_divisor=1024, desc="pack", file=stream,
                leave=False, disable=not stream.isatty(), dynamic_ncols=True)


def summary(files, bytes_in, package_bytes, seconds):
    ratio = 100.0 * package_bytes / bytes_in if bytes_in else 0.0
    return (f"{files} files, {bytes_in:,} bytes in, {package_bytes:,} bytes packed ({ratio:.1f}%), "
            f"{seconds:.1f} s")
