# SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, build and test on a fresh Debian machine: `make run`, `make test`.

BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
WINDOWS_DIR  ?= build-windows
PACKAGE_DIR  ?= build-package
I386_DIR     ?= build-i386
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)

# Debian packages that building and running the calculator need.
RUN_PACKAGES := g++ cmake make pkg-config qt6-base-dev libgmp-dev qt6-tools-dev qt6-l10n-tools \
                qt6-translations-l10n qt6-wayland fonts-dejavu-core
# What a package needs: hardening flags and dependencies (dpkg-dev), and file for CPack.
PACKAGE_PACKAGES := dpkg-dev file
# What the tests, fuzzers, benchmarks and the package check add; ccache makes rebuilds cheap.
TEST_PACKAGES := $(PACKAGE_PACKAGES) libgtest-dev libbenchmark-dev clang clang-format libclang-rt-dev xvfb \
                 xauth xdotool xclip x11-utils imagemagick desktop-file-utils appstream time dbus \
                 at-spi2-core python3-pyatspi lintian ccache poppler-utils weston \
                 libreoffice-calc-nogui

# What the Windows build and its tests under Wine need: the cross compiler, Boost's headers,
# Wine, NSIS for the installer, and what makes the icon and the zip.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix libboost-dev googletest wine wine64 nsis \
                    librsvg2-bin icoutils zip xvfb xauth xdotool imagemagick cmake make python3 \
                    fonts-wine fonts-liberation libxrender1 libxrandr2 libxi6 libxcursor1 \
                    libxinerama1 libxcomposite1 libxfixes3

# What the 32-bit (i386) tree of the number text and the core needs: GCC's multilib, GMP for
# i386 from Debian's multiarch, GoogleTest's sources.
I386_PACKAGES := g++-multilib libgmp-dev:i386 googletest

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Installs the missing ones of a list of packages.
define install
	@missing=""; \
	for p in $(1); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update -qq && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

.PHONY: all deps test-deps build run check test fuzz bench package screenshots clean windows i386

all: build

deps:
	$(call install,$(RUN_PACKAGES))

test-deps: deps
	$(call install,$(TEST_PACKAGES))

# The calculator alone. A tree configured for the tests before keeps its settings.
build: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || \
	    cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvenzo tarvenzo-keys

run: build
	$(BUILD_DIR)/app/tarvenzo

# The Release suite alone, incrementally: the fast loop while working. The three test trees are
# CMake presets (CMakePresets.json): release, sanitize and fuzz; their warnings are errors.
check: test-deps
	cmake --preset release -B $(BUILD_DIR)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

$(SANITIZE_DIR): test-deps
	cmake --preset sanitize -B $(SANITIZE_DIR)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

.PHONY: $(SANITIZE_DIR)

# The fuzz targets need clang's libFuzzer; the libraries under them are built with clang too.
$(FUZZ_DIR): test-deps
	cmake --preset fuzz -B $(FUZZ_DIR)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers

.PHONY: $(FUZZ_DIR)

fuzz: $(FUZZ_DIR)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_DIR) -R '^fuzz_' --output-on-failure -j $(JOBS)

# Everything: the Release suite, the same suite under ASan and UBSan (less the tests of the
# package and of the real X server, which the Release suite ran), each fuzzer for 10 s, the
# Windows tests under Wine, and the core's tests as i386.
test: LINUX_DRIVER = $(CURDIR)/$(BUILD_DIR)/tools/tarvenzo-keys
test: check $(SANITIZE_DIR) $(FUZZ_DIR) windows i386
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS) -LE once
	FUZZ_SECONDS=10 ctest --test-dir $(FUZZ_DIR) -R '^fuzz_' --output-on-failure -j $(JOBS)
	ctest --test-dir $(WINDOWS_DIR) --output-on-failure -j $(JOBS)
	ctest --test-dir $(I386_DIR) --output-on-failure -j $(JOBS)

# Windows: the calculator, its driver, the installer and the zip, cross-built in $(WINDOWS_DIR).
windows:
	$(call install,$(WINDOWS_PACKAGES))
	cmake --preset windows -B $(WINDOWS_DIR) -DTARVENZO_LINUX_DRIVER=$(LINUX_DRIVER)
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The number text and the core with their tests as 32-bit x86, where a C long is 32 bits.
i386:
	@dpkg --print-foreign-architectures | grep -qx i386 || \
	    { $(SUDO) dpkg --add-architecture i386 && $(SUDO) apt-get update -qq; }
	$(call install,$(I386_PACKAGES))
	cmake --preset i386 -B $(I386_DIR)
	cmake --build $(I386_DIR) -j $(JOBS)

# Speed and memory: engine keys, a click in the window, start-up against three floors (time and
# memory, then instructions, which do not drift).
bench: check
	$(call install,valgrind gcc)
	$(BUILD_DIR)/bench/engine_bench
	$(BUILD_DIR)/bench/window_bench
	bench/startup.sh $(BUILD_DIR)
	bench/startup_instructions.sh $(BUILD_DIR)

# A package is hardened and declares its dependencies, or is not made. Its own tree, with the
# packaging options alone: no tests, benchmarks or warnings-as-errors of the test trees.
package: deps
	$(call install,$(PACKAGE_PACKAGES))
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTARVENZO_PACKAGING=ON
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target tarvenzo tarvenzo-keys
	cd $(PACKAGE_DIR) && cpack -G DEB
	@ls $(PACKAGE_DIR)/*.deb

# The dark screenshot needs the GTK platform theme to look as GNOME's dark style does.
screenshots: build
	$(call install,xvfb xauth xdotool imagemagick qt6-gtk-platformtheme libreoffice-calc-nogui \
	                poppler-utils)
	docs/make-screenshots.sh $(BUILD_DIR)/app/tarvenzo

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WINDOWS_DIR) $(PACKAGE_DIR) $(I386_DIR)
