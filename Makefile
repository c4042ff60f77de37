# Entry points; CMake presets do the real work.
.PHONY: setup setup-play setup-web setup-bench build play test test-debug test-asan test-fuzz \
        test-kill bench format format-check clean web web-build test-web deb test-deb prove lint-tools

JOBS ?= $(shell nproc)

# What each use needs, installed on first use (scripts/setup.sh names the packages).
setup:
	@scripts/setup.sh test
setup-play:
	@scripts/setup.sh play
setup-web:
	@scripts/setup.sh web
setup-bench:
	@scripts/setup.sh bench

# The game and its harness, nothing else: the release preset builds no tests.
build: setup-play
	cmake --preset release >/dev/null
	cmake --build --preset release --target knobless knobless-cli -j $(JOBS)

play: build
	build/release/knobless

test: setup format-check test-debug test-asan test-fuzz test-web test-deb

test-debug:
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

test-asan:
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The save killed at random moments of launches that restore it and of commits; each next launch
# must hold every commit that returned and leave nothing behind (on demand: KILLS=1000 by default).
KILLS ?= 1000
test-kill: setup
	cmake --preset debug >/dev/null
	cmake --build --preset debug --target knobless_kill_test -j $(JOBS)
	build/debug/tests/knobless_kill_test --kills $(KILLS)

# The save file fuzzed for a bounded time (an hour: FUZZ_SECONDS=3600); libFuzzer needs clang, so
# it has a build of its own.
FUZZ_SECONDS ?= 60
test-fuzz:
	cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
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

web-build: setup-web
	cd web && npm ci --no-audit --no-fund --loglevel=error
	cmake --preset $(WEB_SOUNDS_FROM) >/dev/null
	cmake --build --preset $(WEB_SOUNDS_FROM) --target knobless_sounds knobless-cli -j $(JOBS)
	cmake --preset web -DKNOBLESS_WEB_SOUNDS=$(CURDIR)/build/$(WEB_SOUNDS_FROM)/assets/sounds \
	  -DKNOBLESS_WEB_CLI=$(CURDIR)/build/$(WEB_SOUNDS_FROM)/knobless-cli >/dev/null
	cmake --build --preset web -j $(JOBS)

web: web-build
	node web/tools/serve.mjs build/web/site --port $(WEB_PORT)

test-web: web-build
	cmake --build --preset debug --target knobless_solution -j $(JOBS)
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test

# Every state a player can reach, from a fresh store, from the stores a whole game's solution
# writes every 10 lines and from every hostile store the game keeps loadable, and whether the end
# screen stays reachable from each. The whole space is far too large to finish, so each root's
# search is bounded; what a bound leaves is relaunched, each store met is searched from its launch
# and given the solution's way from it, so that every state met is shown to reach the end (a
# hostile store's by a new game where need be; about 12 minutes and 2.3 GiB in all on seven
# threads); PROVE_ARGS= lifts the bounds.
PROVE_ARGS ?= --threads 7 --max-states 3000000 --solution-every 10 \
              --max-states-per-solution-store 20000 --max-states-per-hostile-store 1000 \
              --max-states-per-store 200 --max-stores 20000 --solution-routes 20000
prove: setup
	cmake --preset release -DKNOBLESS_TESTS=ON >/dev/null
	cmake --build --preset release --target knobless_prove -j $(JOBS)
	build/release/tests/knobless_prove $(PROVE_ARGS)

bench: setup-bench
	cmake --preset release -DKNOBLESS_BENCH=ON >/dev/null
	cmake --build --preset release --target knobless_bench -j $(JOBS)
	build/release/bench/knobless_bench

# The Debian package of the desktop game (binary, assets, desktop entry, icon, AppStream
# metadata) in build/release; `test-deb` installs it into a temporary root and starts it there.
deb: build
	cd build/release && cpack -G DEB
test-deb: deb
	scripts/check_deb.sh build/release

# C++ by clang-format (and checked by clang-tidy, .clang-tidy), Python by Debian's black and flake8, JavaScript by prettier and eslint
# (pinned in tools/lint/package-lock.json).
PY_FILES = git ls-files '*.py'
JS_FILES = git ls-files '*.mjs' '*.js'
LINT_BIN = tools/lint/node_modules/.bin

lint-tools:
	cd tools/lint && npm ci --no-audit --no-fund --loglevel=error

format: lint-tools
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
	$(PY_FILES) | xargs black -q
	$(JS_FILES) | xargs $(LINT_BIN)/prettier --config tools/lint/prettier.config.js --log-level warn --write

format-check: lint-tools
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
	JOBS=$(JOBS) scripts/tidy.sh
	$(PY_FILES) | xargs black -q --check
	$(PY_FILES) | xargs flake8
	$(JS_FILES) | xargs $(LINT_BIN)/prettier --config tools/lint/prettier.config.js --log-level warn --check
	$(JS_FILES) | xargs $(LINT_BIN)/eslint --config tools/lint/eslint.config.js

clean:
	rm -rf build
