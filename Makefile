# The two commands of the README, and the benchmark.
#   make run    build the installer and run it under Wine
#   make test   build everything and run every test
#   make bench  measure unpacking and installing against native xz and an NSIS installer
BUILD ?= build
CMAKE_ARGS ?=

.PHONY: all deps configure build fuzz-build test run bench clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j2

test: build fuzz-build
	tests/support/test-session.sh $(BUILD) ctest --test-dir $(BUILD) --output-on-failure -j2
	ctest --test-dir $(BUILD)/fuzz --output-on-failure -j2

# Fuzzers are native Linux programs (clang, libFuzzer, sanitizers) over the plain parsing code.
fuzz-build: deps
	@cmake -S tests/fuzz -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD)/fuzz -j2

run: build
	tools/run.sh $(BUILD)

bench: build
	bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
