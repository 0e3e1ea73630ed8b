# The front door: `make run` and `make test` do all set-up on a fresh Debian 12 machine.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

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
# and TMPDIR point into a fresh folder that is removed afterwards.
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

# Speed and memory figures beside their floors; never part of `make test`.
bench: build
	cmake --build $(BUILD_DIR) --target benchmarks -j $(JOBS)
	$(call in_scratch,QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD_DIR)/bench/bench_startup \
	  && QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/bench_game)

clean:
	rm -rf $(BUILD_DIR)
