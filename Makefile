.PHONY: deps test build-asan build-release bench clean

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

clean:
	rm -rf build
