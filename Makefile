# A thin front over the CMake presets. Output lands in build/.
PRESET ?= dev
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps configure build run test bench campaign shots shots-diff xmlformat format format-check sanitize clean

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

# The battle, scripted play, collision and drawing figures in a few minutes; BENCH picks others (BENCH=. for all).
BENCH ?= SteadyBattle|ScriptedPlay|Collision|DrawBattle|IdleHub
bench: build
	./build/kestrune-bench --benchmark_filter='$(BENCH)' $(ARGS)

# The story played from a new game, a line a level, on each seed of SEEDS; ARGS pass on.
SEEDS ?= 1 2 3
campaign: build
	@for s in $(SEEDS); do ./build/kestrune-campaign --seed $$s $(ARGS) || exit 1; done

# Pictures of every window and mode at phone sizes into build/shots (SHOT_SIZES=WxH... for others).
shots: build
	@bash tests/scenarios/look/shots.sh build/kestrune-drive build/shots $(SHOT_SIZES)

# The pictures that changed since an earlier run of make shots kept in BEFORE.
AFTER ?= build/shots
shots-diff:
	@bash tests/scenarios/look/compare.sh $(BEFORE) $(AFTER)

sanitize:
	@$(MAKE) --no-print-directory test PRESET=sanitize

# The code by clang-format, the content's XML by our own formatter (built first, alone).
XMLFORMAT = build/kestrune-xmlformat
xmlformat:
	@cmake --preset dev >/dev/null && cmake --build --preset dev -j 2 --target kestrune-xmlformat >/dev/null

format: xmlformat
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
	@git ls-files 'content/*.xml' | xargs $(XMLFORMAT)

format-check: xmlformat
	@git ls-files 'content/*.xml' | xargs $(XMLFORMAT) --check
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
