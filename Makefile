# The front door: `make run` and `make test` do all set-up on a fresh Debian 12 machine.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test clean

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
# into a fresh folder that is removed afterwards.
test: build
	@scratch=$$(mktemp -d /tmp/quillmere-test.XXXXXX); \
	mkdir -p $$scratch/home $$scratch/config $$scratch/data $$scratch/state $$scratch/tmp; chmod 700 $$scratch/tmp; \
	HOME=$$scratch/home XDG_CONFIG_HOME=$$scratch/config XDG_DATA_HOME=$$scratch/data \
	XDG_STATE_HOME=$$scratch/state XDG_RUNTIME_DIR=$$scratch/tmp TMPDIR=$$scratch/tmp \
	QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS); \
	status=$$?; rm -rf $$scratch; exit $$status

clean:
	rm -rf $(BUILD_DIR)
