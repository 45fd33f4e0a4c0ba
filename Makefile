# Quick start on Debian 12:  make run   (build and play)
#                            make test  (build and run every test)
# Both install the missing Debian packages first (apt-get as root, sudo otherwise).

PACKAGES := cmake g++ make pkg-config libsdl1.2-compat-dev libsdl-image1.2-dev \
            libsdl-mixer1.2-dev libsdl-sge-dev libpng-dev libgtest-dev libbenchmark-dev
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
BUILD    := build
ASAN     := build-asan

.PHONY: run test deps build asan clean

run: build
	cd $(BUILD)/game && ./vexorb

test: build asan
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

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

clean:
	rm -rf $(BUILD) $(ASAN)
