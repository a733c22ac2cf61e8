# The two everyday commands:
#   make test      installs what is missing, builds everything and runs every test
#   make run       installs what is missing, builds and starts the program
#   make deb       installs what is missing, builds and writes build/velvox_<version>_<arch>.deb
#   make screenshots  every page and dialog in both skins and languages into docs/screens/
# and the checks behind them:
#   make sanitize  every test (Qt ones offscreen) under AddressSanitizer + UBSan, then ThreadSanitizer
BUILD ?= build
CONFIG ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run deb bench sanitize format clean screenshots

all: build

deps:
	@scripts/install-deps

# CI builds with warnings as errors (VELVOX_WERROR=ON in .ci/run).
WERROR ?= $(if $(VELVOX_WERROR),$(VELVOX_WERROR),OFF)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DVELVOX_WERROR=$(WERROR)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

deb: configure
	cmake --build $(BUILD) -j $(JOBS) --target velvox_deb
	@ls $(BUILD)/velvox_*.deb

screenshots: configure
	cmake --build $(BUILD) -j $(JOBS) --target window_screenshots
	$(BUILD)/tests/ui/main/window_screenshots $(CURDIR)/docs/screens
	@echo "docs/screens: $$(ls docs/screens | wc -l) pictures"

run: build
	@scripts/run-demo $(BUILD)

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

sanitize: deps
	@for preset in asan tsan; do \
	  cmake --preset $$preset >/dev/null && cmake --build --preset $$preset -j $(JOBS) && \
	  ctest --preset $$preset -j $(JOBS) || exit 1; \
	done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz build-debug
