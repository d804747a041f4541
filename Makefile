# Quick start: `make run` starts the program, `make test` builds and runs every test.
# Both install what is missing first (Debian packages, via scripts/setup.sh).

BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build test run bench clean

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD)/app/beam

bench: build
	$(BUILD)/bench/bench_sampling

clean:
	rm -rf $(BUILD)
