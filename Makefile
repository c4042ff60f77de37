# Entry points; CMake presets do the real work.
.PHONY: setup build play test test-debug test-asan test-fuzz bench format format-check clean \
        web web-build test-web

JOBS ?= $(shell nproc)

setup:
	@scripts/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

play: build
	build/release/knobless

test: setup format-check test-debug test-asan test-fuzz test-web

test-debug:
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

test-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The save file fuzzed for a bounded time; libFuzzer needs clang, so it has a build of its own.
FUZZ_SECONDS ?= 60
test-fuzz:
	cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build build/fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus
	build/fuzz/knobless_save_fuzzer -max_total_time=$(FUZZ_SECONDS) -seed=1 -timeout=30 \
	  -artifact_prefix=build/fuzz/ -dict=tests/fuzz/save.dict build/fuzz/corpus tests/fuzz/corpus

# The game in a browser: the wasm module and its static site in build/web/site, with the sounds
# of a native build; `make web` serves it to this machine and to phones on the same network.
WEB_PORT ?= 8080
WEB_SOUNDS_FROM ?= release
web: WEB_SOUNDS_FROM = release
test-web: WEB_SOUNDS_FROM = debug

web-build: setup
	cmake --preset $(WEB_SOUNDS_FROM) >/dev/null
	cmake --build --preset $(WEB_SOUNDS_FROM) --target knobless_sounds knobless-cli -j $(JOBS)
	cmake --preset web -DKNOBLESS_WEB_SOUNDS=$(CURDIR)/build/$(WEB_SOUNDS_FROM)/assets/sounds \
	  -DKNOBLESS_WEB_CLI=$(CURDIR)/build/$(WEB_SOUNDS_FROM)/knobless-cli >/dev/null
	cmake --build --preset web -j $(JOBS)

web: web-build
	node web/tools/serve.mjs build/web/site --port $(WEB_PORT)

test-web: web-build
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test

bench: build
	build/release/bench/knobless_bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
