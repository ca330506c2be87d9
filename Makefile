# A thin front over the CMake presets. Output lands in build/.
PRESET ?= dev
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps configure build run test bench format format-check sanitize clean

all: build

deps:
	@bash tools/install-deps.sh

build/$(PRESET).configured: CMakeLists.txt CMakePresets.json | deps
	cmake --preset $(PRESET) >/dev/null
	@touch $@

configure: deps
	cmake --preset $(PRESET)

build: deps
	@cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/kestrune $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: build
	./build/kestrune-bench $(ARGS)

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
