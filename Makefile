# Quick start: `make run` starts the program, `make test` builds and runs every test.
# Both install what is missing first (Debian packages, via scripts/setup.sh), and so do
# `make install` (under PREFIX, staged under DESTDIR if given) and `make package` (the .deb).

BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
# Fixed seed and a run count for repeatable fuzzing; the time limit only guards slow machines.
FUZZ_FLAGS ?= -seed=1 -runs=20000 -max_total_time=20 -verbosity=0

.PHONY: setup configure build test test-asan fuzz run bench install package clean

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The ordinary tests, then the same tests under the sanitizers, then the model fuzzer.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz

test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Release -DBEAM_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Runs on a copy of the seeds, so that what the fuzzer adds stays out of the repository.
fuzz: setup
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
		-DBEAM_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target model_fuzzer
	@rm -rf $(FUZZ_BUILD)/corpus && cp -r fuzz/corpus $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/fuzz/model_fuzzer $(FUZZ_FLAGS) -artifact_prefix=$(FUZZ_BUILD)/ \
		-print_final_stats=1 $(FUZZ_BUILD)/corpus

run: build
	$(BUILD)/app/simple-beam

bench: build
	$(BUILD)/bench/bench_sampling
	$(BUILD)/bench/bench_request
	$(BUILD)/bench/bench_batch

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Writes $(BUILD)/simple-beam_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
