# The front door: `make run` and `make test` do all set-up on a fresh Debian 12 machine.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-asan lint fuzz bench clean

all: build

deps:
	tools/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR) && ./QuillmereII

# Tests and benchmarks never see the real user's files: HOME, the XDG folders
# and TMPDIR point into a fresh folder that is removed afterwards. $(1): the
# command, with any environment of its own.
define in_scratch
	@scratch=$$(mktemp -d /tmp/quillmere-test.XXXXXX); \
	mkdir -p $$scratch/home $$scratch/config $$scratch/data $$scratch/state $$scratch/tmp; chmod 700 $$scratch/tmp; \
	export HOME=$$scratch/home XDG_CONFIG_HOME=$$scratch/config XDG_DATA_HOME=$$scratch/data \
	XDG_STATE_HOME=$$scratch/state XDG_RUNTIME_DIR=$$scratch/tmp TMPDIR=$$scratch/tmp SDL_AUDIODRIVER=dummy; \
	$(1); \
	status=$$?; rm -rf $$scratch; exit $$status
endef

test: build
	$(call in_scratch,QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS))

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# Debug build of its own. Slow; not part of `make test`.
ASAN_BUILD_DIR ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	$(call in_scratch,$(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --test-dir $(ASAN_BUILD_DIR) --output-on-failure -j $(JOBS))

# clang-tidy (.clang-tidy: bug-prone and performance checks) over every source
# of src/, in parallel, with the compile database of the build; any finding
# fails it. Slow; not part of `make test`.
lint: build
	run-clang-tidy -p $(BUILD_DIR) -j $(JOBS) -quiet '^$(CURDIR)/src/.*\.cpp$$'

# libFuzzer targets (tools/fuzz), built with clang in a folder of their own;
# each runs FUZZ_SECONDS on its seed corpus. Crashes land in $(FUZZ_BUILD_DIR)/findings.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQM_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target qm_fuzz
	tools/fuzz/run-all $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

# Speed and memory figures beside their floors; never part of `make test`.
# The start-up and click probes run on an Xvfb of their own, which picks a
# free display. Every program runs; the exit code is non-zero when any misses
# a budget. Only figures and verdicts are printed: the build's own output is
# shown only when the build fails.
bench:
	@log=$$(mktemp); \
	if $(MAKE) --no-print-directory build >$$log 2>&1 \
	   && cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS) >>$$log 2>&1; then rm -f $$log; \
	else cat $$log; rm -f $$log; exit 1; fi
	$(call in_scratch,failed=0; \
	  QT_QPA_PLATFORM=xcb $(BUILD_DIR)/bench/bench_startup || failed=1; \
	  QT_QPA_PLATFORM=xcb $(BUILD_DIR)/bench/bench_click || failed=1; \
	  QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_story || failed=1; \
	  QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_game || failed=1; \
	  test $$failed -eq 0)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
