# The two commands of the README, and the benchmark.
#   make run    build the installer and run it under Wine
#   make test   build everything and run every test
#   make bench  measure unpacking against a native decoder
BUILD ?= build
CMAKE_ARGS ?=

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j2

test: build
	tests/support/test-session.sh $(BUILD) ctest --test-dir $(BUILD) --output-on-failure -j2

run: build
	tools/run.sh $(BUILD)

bench: build
	bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
