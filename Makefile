# The two commands a player or developer needs: `make run` and `make test`.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps configure build run test test-sanitize bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/game

# Tests run headless: SDL's dummy video and audio drivers.
HEADLESS = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

test: build
	@cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	@cd $(BUILD_SAN) && $(HEADLESS) LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# Every figure beside its target: the busy frame, start-up, idle allocations, then recipe 1 played whole.
bench: build
	@cd $(BUILD) && $(HEADLESS) ./frame_bench && $(HEADLESS) ./recipe_bench --gtest_brief=1

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
