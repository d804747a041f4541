# Quick start: `make run` starts the program, `make test` builds and runs every test.
# Both install what is missing first (Debian packages, via scripts/setup.sh), and so do
# `make install` (under PREFIX, staged under DESTDIR if given) and `make package` (the .deb).

BUILD ?= build
# The tests under the sanitizers and the fuzzers share this build (clang).
ASAN_BUILD ?= build-asan
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
# The fuzzing of `make test` is the same on every machine: each fuzzer runs its seeds in the
# order of their names, then a fixed number of inputs mutated from a fixed seed; no time limit
# decides how far it goes (-timeout only stops an input that hangs), and nothing is read back
# from the corpus while it runs (see run-fuzzer for the rest).
FUZZ_SAME = -seed=1 -reload=0 -verbosity=0
FUZZ_FLAGS ?= $(FUZZ_SAME) -runs=20000
# A table of 512 bytes takes well under a second even at the longest spans; five seconds
# leave room for a loaded machine.
BATCH_FUZZ_FLAGS ?= $(FUZZ_SAME) -runs=1000 -max_len=512 -timeout=5
# Spreadsheet files of up to 20,000 bytes; a sheet that fills the cell cap takes seconds, and
# memory stays under the RSS limit.
SHEET_FUZZ_FLAGS ?= $(FUZZ_SAME) -runs=5000 -max_len=20000 -timeout=15 -rss_limit_mb=2048
NAMES_FUZZ_FLAGS ?= $(FUZZ_SAME) -runs=5000
# `make fuzz-long`: many more inputs, from the seed FUZZ_LONG_SEED (0: a new one each time, which
# libFuzzer prints), each fuzzer for up to FUZZ_LONG_TIME seconds.
FUZZ_LONG_SEED ?= 1
FUZZ_LONG_TIME ?= 600
FUZZ_LONG = -seed=$(FUZZ_LONG_SEED) -max_total_time=$(FUZZ_LONG_TIME) -verbosity=0
FUZZ_LONG_FLAGS ?= $(FUZZ_LONG) -runs=100000
# Here a table that takes a second is a fault.
BATCH_FUZZ_LONG_FLAGS ?= $(FUZZ_LONG) -runs=10000 -max_len=512 -timeout=1
SHEET_FUZZ_LONG_FLAGS ?= $(FUZZ_LONG) -runs=60000 -max_len=20000 -timeout=15 -rss_limit_mb=2048
NAMES_FUZZ_LONG_FLAGS ?= $(FUZZ_LONG) -runs=100000

.PHONY: setup configure build test asan-configure test-asan fuzz fuzz-long fuzz-build fuzzers \
	run-fuzzer run bench install package clean

setup:
	@./scripts/setup.sh

# Ninja, whose .ninja_log keeps each file's time. A tree made before by another generator or
# compiler is made again from scratch, since CMake cannot change either in place.
GENERATOR = -G Ninja
remake-if-not = grep -qs '$(2)' $(1)/CMakeCache.txt || rm -rf $(1)

configure: setup
	@$(call remake-if-not,$(BUILD),CMAKE_GENERATOR:INTERNAL=Ninja)
	@cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The ordinary tests, then the same tests under the sanitizers, then the fuzzers.
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz

asan-configure: setup
	@$(call remake-if-not,$(ASAN_BUILD),CMAKE_CXX_COMPILER:.*clang++)
	@$(call remake-if-not,$(ASAN_BUILD),CMAKE_GENERATOR:INTERNAL=Ninja)
	@cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_CXX_COMPILER=clang++ -DBEAM_FUZZ=ON >/dev/null

test-asan: asan-configure
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

fuzz-build: asan-configure
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target model_fuzzer batch_fuzzer sheet_names_fuzzer \
		sheet_file_fuzzer

fuzz: fuzz-build
	@$(MAKE) --no-print-directory fuzzers MODEL="$(FUZZ_FLAGS)" BATCH="$(BATCH_FUZZ_FLAGS)" \
		SHEET="$(SHEET_FUZZ_FLAGS)" NAMES="$(NAMES_FUZZ_FLAGS)"

fuzz-long: fuzz-build
	@$(MAKE) --no-print-directory fuzzers MODEL="$(FUZZ_LONG_FLAGS)" \
		BATCH="$(BATCH_FUZZ_LONG_FLAGS)" SHEET="$(SHEET_FUZZ_LONG_FLAGS)" \
		NAMES="$(NAMES_FUZZ_LONG_FLAGS)"

fuzzers:
	@$(MAKE) --no-print-directory run-fuzzer NAME=model CORPUS=fuzz/corpus FLAGS="$(MODEL)"
	@$(MAKE) --no-print-directory run-fuzzer NAME=batch CORPUS=fuzz/corpus_batch FLAGS="$(BATCH)"
	@$(MAKE) --no-print-directory run-fuzzer NAME=sheet_file CORPUS=fuzz/corpus_sheet_file \
		FLAGS="$(SHEET)"
	@$(MAKE) --no-print-directory run-fuzzer NAME=sheet_names CORPUS=fuzz/corpus_sheet_names \
		FLAGS="$(NAMES)"

# Each fuzzer starts from an empty folder of its own, so that what it adds stays out of the
# repository, and is given its seeds as a list in the order of their names (the order of a
# folder's entries differs between file systems), with no newline, which would become part of
# the last name. The inputs it makes follow the coverage of each run, which addresses steer
# (code that compares or orders them): address randomisation is turned off where the system
# allows it, and Qt's hashing takes a fixed seed.
SAME_ADDRESSES := $(shell setarch $$(uname -m) -R true 2>/dev/null && echo setarch $$(uname -m) -R)

run-fuzzer:
	@rm -rf $(ASAN_BUILD)/corpus_$(NAME) && mkdir -p $(ASAN_BUILD)/corpus_$(NAME)
	@find $(CORPUS) -type f | LC_ALL=C sort | paste -sd, - | tr -d "\n" \
		>$(ASAN_BUILD)/seeds_$(NAME)
	@[ -n "$(SAME_ADDRESSES)" ] || echo "note: address randomisation cannot be turned off here;" \
		"the fuzzers' inputs may differ from another machine's"
	QT_HASH_SEED=0 $(SAME_ADDRESSES) $(ASAN_BUILD)/fuzz/$(NAME)_fuzzer $(FLAGS) \
		-seed_inputs=@$(ASAN_BUILD)/seeds_$(NAME) -artifact_prefix=$(ASAN_BUILD)/$(NAME)_ \
		-print_final_stats=1 $(ASAN_BUILD)/corpus_$(NAME)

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

# build-fuzz: where the fuzzers were built before they joined the sanitizer build.
clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
