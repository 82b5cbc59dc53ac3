# The two everyday commands: `make run` (the demo in this terminal) and `make test` (every test,
# once in Release and once under AddressSanitizer + UndefinedBehaviorSanitizer). Each first
# installs, with apt-get, the Debian packages it needs that are missing (tools/setup/). Each
# build has a folder of its own (CMakePresets.json): build/release the program alone,
# build/test the program with every test, build/asan the sanitizer build; so `make run` after
# `make test` has nothing left to configure or build. CI uses the presets with warnings as
# errors: make test TEST_PRESET=ci-test ASAN_PRESET=ci-asan.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
TEST_PRESET ?= test
ASAN_PRESET ?= asan
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# Only what cannot be left out: cmake's progress is noise, its notices are not; nor do the makes
# this one starts (through cmake --build too) say which folder they enter and leave.
QUIET_CONFIGURE = --log-level=NOTICE >/dev/null
MAKEFLAGS += --no-print-directory

FUZZ_SECONDS ?= 60
SEEDS ?= 300

.PHONY: run program install test tests build asan bench fuzz random-keys clean packages test-packages web web-serve web-test pictures

# A build folder is configured once, when it is made; cmake --build looks after it from then on.
configure = test -f build/$(1)/CMakeCache.txt || cmake --preset $(2) $(QUIET_CONFIGURE)

run: program
	./build/release/src/app/vyndemo $(ARGS)

# The program alone: no test is configured or built, so no test library is needed.
program: packages
	@$(call configure,release,release)
	cmake --build --preset release -j $(JOBS)

install: program
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

packages:
	tools/setup/install-packages program

test-packages:
	tools/setup/install-packages program test window-test

# The program and every test in Release, and the same under the sanitizers.
tests: packages
	cmake --preset $(TEST_PRESET) $(QUIET_CONFIGURE)
	cmake --build --preset $(TEST_PRESET) -j $(JOBS)

asan:
	cmake --preset $(ASAN_PRESET) $(QUIET_CONFIGURE)
	cmake --build --preset $(ASAN_PRESET) -j $(JOBS)

build: tests

test: test-packages program tests asan
	ctest --preset $(TEST_PRESET) -j $(JOBS)
	ctest --preset $(ASAN_PRESET) -j $(JOBS)
	$(MAKE) web-test

# The web page: build/web/ holds the page, the show (vyndemo.js, vyndemo.wasm), the manifest
# and icons for installing it, and the service worker that keeps them for visits without a
# network, its version made from the other files. The build-time tools come from the release
# build, the icons from the native program's picture of the logo; emscripten needs NODE_PATH
# to find its JavaScript tools.
WEB_FILES = index.html manifest.webmanifest vyndemo.js vyndemo.wasm icon-192.png icon-512.png
web: packages
	tools/setup/install-packages web
	@$(call configure,release,release)
	cmake --build --preset release -j $(JOBS) --target screenpack fontembed vyndemo
	NODE_PATH=/usr/share/nodejs cmake --preset web $(QUIET_CONFIGURE)
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)
	rm -rf build/web && mkdir -p build/web
	cp web/index.html web/manifest.webmanifest build/web-build/src/app/vyndemo.js build/web-build/src/app/vyndemo.wasm build/web/
	node tools/web/make-icons.mjs build/release/src/app/vyndemo build/web
	sed "s/@BUILD@/$$(cd build/web && cat $(WEB_FILES) | sha256sum | cut -c1-16)/" web/sw.js > build/web/sw.js

# For trying the page on this machine (it listens on 127.0.0.1 only), not for serving it to
# others: any web server can serve build/web/ for that.
web-serve: web
	node tools/web/serve.mjs build/web $(or $(PORT),8000)

# The page in Chromium through Playwright (screenshots in build/web-shots/).
web-test: program
	tools/web/run-page-tests

# The README's pictures, from headless runs: the information menu and the closing, as the
# monitor shows them (4:3).
MENU_KEYS = wait 1 key Enter waitfor "* VYN INFORMATION MENU *" wait 4
pictures: program
	mkdir -p doc/pictures
	./build/release/src/app/vyndemo --headless --aspect --keys '$(MENU_KEYS)' --png doc/pictures/menu.png
	./build/release/src/app/vyndemo --headless --aspect --png doc/pictures/closing.png \
	  --keys '$(MENU_KEYS) key Q waitfor "8 0 0 - 5 5 5 - 0 1 9 9" wait 2'

# The program as make test and CI build it: with FFmpeg's headers, so that what is measured is
# the build that loads FFmpeg only for a video.
bench:
	tools/setup/install-packages program bench video
	cmake --preset bench $(QUIET_CONFIGURE)
	cmake --build --preset bench -j $(JOBS)
	./build/bench/bench/vyndemo_bench

# Every fuzzer for FUZZ_SECONDS each (libFuzzer, clang): make fuzz FUZZ_SECONDS=600
fuzz:
	tools/setup/install-packages fuzz
	cmake --preset fuzz $(QUIET_CONFIGURE)
	cmake --build --preset fuzz -j $(JOBS)
	tools/fuzz/run-fuzzers $(FUZZ_SECONDS)

# SEEDS random-key runs of the sanitizer build: make random-keys SEEDS=10000
random-keys: asan
	tools/setup/install-packages soak
	tools/soak/random-keys --seeds $(SEEDS) --jobs $(JOBS)

clean:
	rm -rf build
