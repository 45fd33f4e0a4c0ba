# SPDX-License-Identifier: GPL-3.0-or-later
# Quick start on Debian 12:  make run   (build and play)
#                            make test  (build and run every test)
# Both install the missing Debian packages first (apt-get as root, sudo otherwise).
# Installing:                make install PREFIX=/usr/local [DESTDIR=...]
#                            make uninstall (removes what the last install listed)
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

PREFIX   ?= /usr/local
DESTDIR  ?=
# What dpkg-buildpackage needs besides PACKAGES (which has the tests' libgtest-dev).
DEB_PACKAGES := debhelper dpkg-dev fakeroot lintian
DEB_WORK := build-deb

.PHONY: run test levels-check deps build asan clang golden golden-run fingerprints fuzz fuzz-run soak soak-run display display-run bench-present bench-video clean \
        install uninstall deb deb-deps

run: build
	cd $(BUILD)/game && ./vexorb

# ctest runs every test in a fresh process; one_process.sh then runs each test
# executable once as a whole, so that a test leaning on another's state shows.
test: build asan clang
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	tests/one_process.sh $(BUILD) $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp tests/one_process.sh $(ASAN) $(JOBS)
	$(MAKE) --no-print-directory golden-run
	$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=20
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
# coverage; only the golden tool and the fuzz targets are built there.
clang: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(CLANG_PACKAGES)"
	@[ -f $(CLANG)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(CLANG) -DCMAKE_BUILD_TYPE=Debug \
	  -DVEXORB_FUZZ=ON -DVEXORB_BENCHMARKS=OFF -DVEXORB_FUZZ_GAME_DIR=$(CURDIR)/$(BUILD)/game
	cmake --build $(CLANG) -j$(JOBS) --target vexorb-golden $(FUZZ_TARGETS) fuzz_corpora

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
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

asan: deps
	@[ -f $(ASAN)/CMakeCache.txt ] || cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVEXORB_SANITIZE=ON -DVEXORB_BENCHMARKS=OFF
	cmake --build $(ASAN) -j$(JOBS)

# The game finds its data relative to its own folder, so one build installs
# below any prefix. CMake lists what it installed in install_manifest.txt.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The manifest lists paths without DESTDIR: give the same DESTDIR as for install.
uninstall:
	@[ -f $(BUILD)/install_manifest.txt ] || { echo "nothing installed from $(BUILD)/ (no install_manifest.txt)"; exit 1; }
	sed 's:^:$(DESTDIR):' $(BUILD)/install_manifest.txt | tr '\n' '\0' | xargs -0 rm -f
	@for d in $$(sed -n 's:/share/games/vexorb/.*:/share/games/vexorb:p; s:/share/doc/vexorb/.*:/share/doc/vexorb:p' \
	    $(BUILD)/install_manifest.txt | sort -u); do \
	  for sub in graphics sound maps demos; do rmdir "$(DESTDIR)$$d/$$sub" 2>/dev/null || true; done; \
	  rmdir "$(DESTDIR)$$d" 2>/dev/null || true; \
	done
	rm -f $(BUILD)/install_manifest.txt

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
	rm -rf $(BUILD) $(ASAN) $(CLANG) $(DEB_WORK)
