# The front door: `make run` and `make test` do all set-up on a fresh Debian 12 machine.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-asan fuzz clean

all: build

deps:
	tools/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR) && ./QuillmereII

# Tests never see the real user's files: HOME, the XDG folders and TMPDIR point
# into a fresh folder that is removed afterwards. $(1): the build folder;
# $(2): extra environment.
define run_suite
	@scratch=$$(mktemp -d /tmp/quillmere-test.XXXXXX); \
	mkdir -p $$scratch/home $$scratch/config $$scratch/data $$scratch/state $$scratch/tmp; chmod 700 $$scratch/tmp; \
	HOME=$$scratch/home XDG_CONFIG_HOME=$$scratch/config XDG_DATA_HOME=$$scratch/data \
	XDG_STATE_HOME=$$scratch/state XDG_RUNTIME_DIR=$$scratch/tmp TMPDIR=$$scratch/tmp \
	QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy $(2) \
	ctest --test-dir $(1) --output-on-failure -j $(JOBS); \
	status=$$?; rm -rf $$scratch; exit $$status
endef

test: build
	$(call run_suite,$(BUILD_DIR))

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# Debug build of its own. Slow; not part of `make test`.
ASAN_BUILD_DIR ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

test-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	$(call run_suite,$(ASAN_BUILD_DIR),$(SANITIZER_ENV))

# libFuzzer targets (tools/fuzz), built with clang in a folder of their own;
# each runs FUZZ_SECONDS on its seed corpus. Crashes land in $(FUZZ_BUILD_DIR)/findings.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQM_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target qm_fuzz
	tools/fuzz/run-all $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
