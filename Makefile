# The two commands a player or developer needs: `make run` and `make test`.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_CLANG ?= build-clang
BUILD_FUZZ ?= build-fuzz
# How long `make fuzz` runs each fuzz target.
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps configure build run install test test-sanitize test-clang fuzz bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/game

# The game and its data under PREFIX (bin/game, share/kitchen-game/), to start from anywhere.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# Tests run headless: SDL's dummy video and audio drivers.
HEADLESS = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

test: build
	@cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && $(HEADLESS) LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# The same tests built with clang, warnings as errors there too (`make test` stays with the default g++).
test-clang: deps
	@cmake -S . -B $(BUILD_CLANG) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS)
	@cd $(BUILD_CLANG) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# Every tests/fuzz/*_fuzz.cpp under libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, each for
# FUZZ_SECONDS; a finding stops the run and leaves its input under $(BUILD_FUZZ)/findings.
fuzz: deps
	@cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DGAME_SANITIZE=ON -DGAME_FUZZ=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets
	@$(HEADLESS) bash tests/fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

# Every figure beside its target: the busy frame, start-up, idle allocations, then recipe 1 played whole.
bench: build
	@cd $(BUILD) && $(HEADLESS) ./frame_bench && $(HEADLESS) ./recipe_bench --gtest_brief=1

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_CLANG) $(BUILD_FUZZ)
