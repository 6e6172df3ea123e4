.PHONY: deps test build-asan build-release bench play clean

JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps.sh

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

test: build-asan
	ctest --preset asan -j $(JOBS)

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

bench: build-release
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

# The display check comes first: without one there is no point installing or building.
play:
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" ]; then \
		echo "make play: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so the game window cannot open."; \
		echo "make play: run it in a desktop session, or set SDL_VIDEODRIVER=offscreen to start it without a window."; \
		exit 1; \
	fi
	@$(MAKE) --no-print-directory build-release
	build/release/quillop --res "$(CURDIR)/res" $(ARGS)

clean:
	rm -rf build
