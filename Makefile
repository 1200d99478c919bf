# Set-up, build and test on a fresh Debian machine: `make run`, `make test`.

BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)

# Debian packages the build and the tests need.
PACKAGES := g++ cmake make pkg-config qt6-base-dev libgmp-dev libgtest-dev libbenchmark-dev fonts-dejavu-core \
            xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream dpkg-dev \
            clang libclang-rt-dev time

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test fuzz bench package screenshots clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update -qq && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD_DIR) -j $(JOBS)

$(SANITIZE_DIR): deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENZO_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

.PHONY: $(SANITIZE_DIR)

# The fuzz targets need clang's libFuzzer; the libraries under them are built with clang too.
$(FUZZ_DIR): deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENZO_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_keys fuzz_numbertext

.PHONY: $(FUZZ_DIR)

fuzz: $(FUZZ_DIR)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_DIR) -R '^fuzz_' --output-on-failure -j $(JOBS)

run: build
	$(BUILD_DIR)/app/tarvenzo

test: build $(SANITIZE_DIR) $(FUZZ_DIR)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)
	FUZZ_SECONDS=10 ctest --test-dir $(FUZZ_DIR) -R '^fuzz_' --output-on-failure -j $(JOBS)

# Speed and memory: engine keys, a click in the window, start-up against two floors.
bench: build
	$(BUILD_DIR)/bench/engine_bench
	$(BUILD_DIR)/bench/window_bench
	bench/startup.sh $(BUILD_DIR)

package: build
	cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/*.deb

screenshots: build
	docs/make-screenshots.sh $(BUILD_DIR)/app/tarvenzo

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
