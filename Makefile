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
# A table of 512 bytes takes well under a second even at the longest spans; one that takes
# a second is a fault.
BATCH_FUZZ_FLAGS ?= -seed=1 -runs=2000 -max_len=512 -timeout=1 -max_total_time=30 -verbosity=0
# Spreadsheet files of up to 20,000 bytes; a sheet that fills the cell cap takes seconds, so
# the time limit is the batch's bound, and memory stays under the RSS limit.
SHEET_FUZZ_FLAGS ?= -seed=1 -runs=30000 -max_len=20000 -timeout=15 -rss_limit_mb=2048 \
	-max_total_time=120 -verbosity=0
NAMES_FUZZ_FLAGS ?= -seed=1 -runs=20000 -max_total_time=20 -verbosity=0

.PHONY: setup configure build test test-asan fuzz run-fuzzer run bench install package clean

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The ordinary tests, then the same tests under the sanitizers, then the fuzzers.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz

test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Release -DBEAM_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Each fuzzer runs on a copy of its seeds, so that what it adds stays out of the repository.
fuzz: setup
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
		-DBEAM_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target model_fuzzer batch_fuzzer sheet_names_fuzzer \
		sheet_file_fuzzer
	@$(MAKE) --no-print-directory run-fuzzer NAME=model CORPUS=fuzz/corpus FLAGS="$(FUZZ_FLAGS)"
	@$(MAKE) --no-print-directory run-fuzzer NAME=batch CORPUS=fuzz/corpus_batch \
		FLAGS="$(BATCH_FUZZ_FLAGS)"
	@$(MAKE) --no-print-directory run-fuzzer NAME=sheet_file CORPUS=fuzz/corpus_sheet_file \
		FLAGS="$(SHEET_FUZZ_FLAGS)"
	@$(MAKE) --no-print-directory run-fuzzer NAME=sheet_names CORPUS=fuzz/corpus_sheet_names \
		FLAGS="$(NAMES_FUZZ_FLAGS)"

run-fuzzer:
	@rm -rf $(FUZZ_BUILD)/corpus_$(NAME) && cp -r $(CORPUS) $(FUZZ_BUILD)/corpus_$(NAME)
	$(FUZZ_BUILD)/fuzz/$(NAME)_fuzzer $(FLAGS) -artifact_prefix=$(FUZZ_BUILD)/$(NAME)_ \
		-print_final_stats=1 $(FUZZ_BUILD)/corpus_$(NAME)

run: build
	$(BUILD)/bin/simple-beam

bench: build
	$(BUILD)/bench/bench_startup
	$(BUILD)/bench/bench_sampling
	$(BUILD)/bench/bench_request
	$(BUILD)/bench/bench_batch
	$(BUILD)/bench/bench_sheet

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Writes $(BUILD)/simple-beam_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
