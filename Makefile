# The two everyday commands: `make run` (the demo in this terminal) and `make test` (every test,
# once in Release and once under AddressSanitizer + UndefinedBehaviorSanitizer).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: run test build release asan bench clean packages test-packages

run: release
	./build/release/src/app/vyndemo $(ARGS)

packages:
	tools/setup/install-packages program

test-packages:
	tools/setup/install-packages program test

release: packages
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

build: release

test: test-packages release asan
	ctest --preset release
	ctest --preset asan

bench:
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	./build/bench/bench/vyndemo_bench

clean:
	rm -rf build
