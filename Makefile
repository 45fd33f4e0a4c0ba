# SPDX-License-Identifier: GPL-3.0-or-later
# Quick start on Debian 12:  make run   (build and play)
#                            make test  (build and run every test, golden and a short fuzz)
#                            make check (make test, then the soak and the display checks)
# Both install the missing Debian packages first (apt-get as root, sudo otherwise).
# Installing:                make installable, then sudo make install PREFIX=/usr/local [DESTDIR=...]
#                            make uninstall (removes what the last install listed, and its folders)
#                            make deb  (builds vexorb_<version>_amd64.deb here)

PACKAGES := cmake g++ make pkg-config libsdl1.2-compat-dev libsdl-image1.2-dev \
            libsdl-mixer1.2-dev libsdl-sge-dev libpng-dev libwebp-dev libgif-dev libvorbis-dev libgtest-dev libbenchmark-dev
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
BUILD    := build
ASAN     := build-asan
CLANG    := build-clang
# The fuzz targets, and how long each runs: `make fuzz FUZZ_SECONDS=600`.
FUZZ_TARGETS := $(basename $(notdir $(wildcard tests/fuzz/fuzz_*.cpp)))
FUZZ_SECONDS ?= 60
# The soak: `make soak` runs an hour; CI runs seven minutes (four of them warm-up).
SOAK_SECONDS ?= 3600
CLANG_PACKAGES := clang libclang-rt-14-dev
# WERROR=ON makes every compiler warning an error (CI: .ci/run); it is read
# when a build folder is first configured.
WERROR   ?= OFF
CONFIGURE := -DVEXORB_WERROR=$(WERROR)

PREFIX   ?= /usr/local
DESTDIR  ?=
# What dpkg-buildpackage needs besides PACKAGES (which has the tests' libgtest-dev).
DEB_PACKAGES := debhelper dpkg-dev fakeroot lintian
DEB_WORK := build-deb

.PHONY: installable install-build run test test-build test-asan test-clang check levels-check deps build asan asan-code clang clang-code golden golden-run fingerprints fuzz fuzz-run soak soak-run display display-run bench-present bench-video clean \
        install uninstall deb deb-deps

run: build
	cd $(BUILD)/game && ./vexorb

# ctest runs every test in a fresh process; one_process.sh then runs each test
# executable once as a whole, so that a test leaning on another's state shows.
# Three lines run side by side, each with its output kept together: build/
# and its tests; the sanitizer build and its tests; once build/ is made
# (golden and the fuzz corpora use its data), the clang build, golden and a
# short fuzz.
test:
	@$(MAKE) --no-print-directory -j3 -Otarget test-build test-asan test-clang
test-build: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	tests/one_process.sh $(BUILD) $(JOBS)
SANITIZER_OPTIONS := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp
test-asan: asan
	cd $(ASAN) && $(SANITIZER_OPTIONS) ctest --output-on-failure -j$(JOBS)
	$(SANITIZER_OPTIONS) tests/one_process.sh $(ASAN) $(JOBS)
test-clang: clang
	$(MAKE) --no-print-directory golden-run
	$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=20

# make test, then the real game on a virtual display: the soak and the
# display checks.
check: test
	$(MAKE) --no-print-directory soak-run SOAK_SECONDS=420
	$(MAKE) --no-print-directory display-run DISPLAY_TOGGLES=6

# The same replays played by gcc -O2 (build/) and clang -O0 with the
# sanitizers (build-clang/): the same state after every step.
golden: build clang golden-run
golden-run:
	ASAN_OPTIONS=detect_leaks=1 tests/golden/compare.sh $(BUILD) $(CLANG) $(JOBS)
# After a change that means to alter play: the demos' and proofs' fingerprints again.
fingerprints: build
	cmake --build $(BUILD) --target fingerprints

# build-clang/: clang, no optimisation, the sanitizers and libFuzzer's
# coverage; only the golden tool and the fuzz targets are built there. They
# compile while build/ is made; the corpora are seeded from build/'s data.
clang: clang-code build
	cmake --build $(CLANG) -j$(JOBS) --target fuzz_corpora
clang-code: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(CLANG_PACKAGES)"
	@[ -f $(CLANG)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(CLANG) -DCMAKE_BUILD_TYPE=Debug $(CONFIGURE) \
	  -DVEXORB_FUZZ=ON -DVEXORB_BENCHMARKS=OFF -DVEXORB_FUZZ_GAME_DIR=$(CURDIR)/$(BUILD)/game
	cmake --build $(CLANG) -j$(JOBS) --target vexorb-golden $(FUZZ_TARGETS)

fuzz: build clang fuzz-run
fuzz-run:
	tests/fuzz/run.sh $(CLANG)/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The real game headless in attract mode, its memory sampled every 10 s.
SOAK_PACKAGES := xvfb xdotool imagemagick
soak: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(SOAK_PACKAGES) gnuplot-nox"
	$(MAKE) --no-print-directory soak-run
soak-run:
	@$(MAKE) --no-print-directory deps PACKAGES="$(SOAK_PACKAGES)"
	tests/soak/soak.sh $(BUILD)/game $(SOAK_SECONDS)

# Every level built again with its checker's warnings shown.
levels-check: build
	cmake --build $(BUILD) --target levels-check

# Full screen and window toggled under Xvfb, without a window manager and
# with openbox, from both starting modes (`make display` toggles 20 times),
# and the game ending when its display goes away.
DISPLAY_TOGGLES ?= 20
display: build display-run
display-run:
	@$(MAKE) --no-print-directory deps PACKAGES="$(SOAK_PACKAGES) openbox"
	tests/display/toggle_check.sh $(BUILD)/game 1280x1024 $(DISPLAY_TOGGLES)
	tests/display/display_lost_check.sh $(BUILD)/game

# Presentation cost beside a peer cave flyer under Xvfb (not part of test):
# `make bench-present LUOLA=--luola` installs and measures luola as well.
bench-present: build
	@$(MAKE) --no-print-directory deps PACKAGES="xvfb xdotool"
	tools/bench-present/bench-present.sh $(LUOLA) $(BUILD)/game

# What exporting a minute of flight costs, as WebP and GIF at scales 1 and 2.
bench-video: build
	tools/bench-video/bench-video.sh $(BUILD)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update && $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

build: deps
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE)
	cmake --build $(BUILD) -j$(JOBS)

# build-asan/ takes build/'s data (the same bytes) instead of making it again
# with the sanitized tools: its code compiles while build/ makes the data.
asan: asan-code build
	cmake --build $(ASAN) -j$(JOBS)
asan-code: deps
	@[ -f $(ASAN)/CMakeCache.txt ] || cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVEXORB_SANITIZE=ON -DVEXORB_BENCHMARKS=OFF \
	  -DVEXORB_DATA_FROM=$(CURDIR)/$(BUILD) $(CONFIGURE)
	@grep -qsx 'VEXORB_DATA_FROM:PATH=$(CURDIR)/$(BUILD)' $(ASAN)/CMakeCache.txt || cmake -S . -B $(ASAN) -DVEXORB_DATA_FROM=$(CURDIR)/$(BUILD)
	cmake --build $(ASAN) -j$(JOBS) --target code

# The game finds its data relative to its own folder, so one build installs
# below any prefix. CMake lists what it installed in install_manifest.txt.
#
# make install builds in build-install/ only what it installs (the game, the
# tools with a manual page and the data; no tests, no benchmarks) and never
# calls apt: "make installable" as yourself first (it installs the missing
# packages), then "sudo make install" only copies. Binaries go in stripped.
# The folders the installation made are noted, so that uninstall removes
# them again once they are empty.
INSTALL_BUILD := build-install
INSTALL_TARGETS := vexorb vexorb-map vexorb-pack vexorb-replay game_data

installable: deps
	@$(MAKE) --no-print-directory install-build

install-build:
	@[ -f $(INSTALL_BUILD)/CMakeCache.txt ] || cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEXORB_TESTS=OFF -DVEXORB_BENCHMARKS=OFF
	cmake --build $(INSTALL_BUILD) -j$(JOBS) --target $(INSTALL_TARGETS)

install: install-build
	rm -rf $(INSTALL_BUILD)/stage
	DESTDIR="$(CURDIR)/$(INSTALL_BUILD)/stage" cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)" > /dev/null
	@touch $(INSTALL_BUILD)/made_folders.txt
	@{ cat $(INSTALL_BUILD)/made_folders.txt; cd $(INSTALL_BUILD)/stage && find . -mindepth 1 -type d | sed 's:^\.::' | \
	  while read -r d; do [ -d "$(DESTDIR)$$d" ] || echo "$$d"; done; } | sort -ru > $(INSTALL_BUILD)/made_folders.new
	@mv $(INSTALL_BUILD)/made_folders.new $(INSTALL_BUILD)/made_folders.txt
	rm -rf $(INSTALL_BUILD)/stage
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)" --strip

# The manifest lists paths without DESTDIR: give the same DESTDIR as for install.
uninstall:
	@[ -f $(INSTALL_BUILD)/install_manifest.txt ] || { echo "nothing installed from $(INSTALL_BUILD)/ (no install_manifest.txt)"; exit 1; }
	sed 's:^:$(DESTDIR):' $(INSTALL_BUILD)/install_manifest.txt | tr '\n' '\0' | xargs -0 rm -f
	@[ ! -f $(INSTALL_BUILD)/made_folders.txt ] || sed 's:^:$(DESTDIR):' $(INSTALL_BUILD)/made_folders.txt | \
	  while read -r d; do rmdir "$$d" 2>/dev/null || true; done
	rm -f $(INSTALL_BUILD)/install_manifest.txt $(INSTALL_BUILD)/made_folders.txt

# Builds the package from a copy of the sources (dpkg-buildpackage writes
# next to the folder it runs in) and brings the .deb back here.
deb: deb-deps
	rm -rf $(DEB_WORK) && mkdir -p $(DEB_WORK)/vexorb
	tar -c --exclude='./build*' --exclude='./.git' --exclude='./vexorb_*' . | tar -x -C $(DEB_WORK)/vexorb
	cd $(DEB_WORK)/vexorb && dpkg-buildpackage -us -uc -b --jobs-try=$(JOBS)
	cp $(DEB_WORK)/vexorb_*.deb .
	lintian $(DEB_WORK)/vexorb_*.changes || true
	@ls -1 vexorb_*.deb

deb-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(DEB_PACKAGES)"

clean:
	rm -rf $(BUILD) $(ASAN) $(CLANG) $(DEB_WORK) $(INSTALL_BUILD)
