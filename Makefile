.PHONY: deps test format-check build-asan build-clang fuzz-smoke build-release bench play clean

JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps.sh

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

# Every C++ file of ours, for the format check.
SOURCES = $(shell find Engine Classes Desktop tests bench fuzz -name '*.cpp' -o -name '*.h')

format-check: deps
	@clang-format --dry-run -Werror $(SOURCES)
	@echo "format-check: $(words $(SOURCES)) files formatted"

build-clang: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

# Each libFuzzer target runs 20 s from its seeds; the clang preset has the sanitizers on.
fuzz-smoke: build-clang
	cmake --build --preset clang --target fuzz_smoke

# The one command CI runs: format, the gcc sanitizer build and its tests, the clang build, fuzzing.
test: format-check build-asan
	ctest --preset asan -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

bench: build-release
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/first-frame.sh"; bench/first-frame.sh || echo "first frame: over its bound"
	@echo "== bench/week.sh"; bench/week.sh || echo "week: over a bound"

# The display check comes first: without one there is no point installing or building.
play:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" ]; then \
		echo "make play: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so the game window cannot open."; \
		echo "make play: run it in a desktop session, or set SDL_VIDEODRIVER=offscreen to start it without a window."; \
		exit 1; \
	fi
	@$(MAKE) --no-print-directory deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target quillop
	build/release/quillop --res "$(CURDIR)/res" $(ARGS)

clean:
	rm -rf build
