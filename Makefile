# The two everyday commands: `make run` (the demo in this terminal) and `make test` (every test,
# once in Release and once under AddressSanitizer + UndefinedBehaviorSanitizer).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: run test build release asan bench clean

run: release
	./build/release/src/app/vyndemo $(ARGS)

release:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

build: release

test: release asan
	ctest --preset release
	ctest --preset asan

bench:
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	./build/bench/bench/vyndemo_bench

clean:
	rm -rf build
