#!/usr/bin/env bash
# make bench: builds the benchmark's installer (packing its payload the first time), then runs
# the benchmark with a Wine server already running for the build's prefix, so the figures
# measure unpacking and installing, not Wine's start-up.
# Usage: bench/run.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
cmake --build "$build" --target VyrDUduzoBench decode_bench unpack
exec "$here/../tests/support/test-session.sh" "$build" python3 "$here/bench.py" "$build"
