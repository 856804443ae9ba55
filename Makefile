# Two entry points do all set-up: `make run` and `make test`.
BUILD_DIR ?= build
WEB_BUILD_DIR ?= build-web
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)

.PHONY: run test build deps configure clean bench install package sanitize fuzz web web-run

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-zylen $(BUILD_DIR)/zylen

# The desktop's tests, then the WebAssembly build's under Node, which compare
# its command line with the desktop's.
test: build web
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@cd $(WEB_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The core as WebAssembly with Debian's emscripten: build-web/zylen-cli.js
# (the command line for Node) and build-web/zylen-web.js with its .wasm (the
# browser's API). Emscripten's optimiser needs Debian's acorn (NODE_PATH).
web: deps
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DZYLEN_NATIVE_DIR=$(abspath $(BUILD_DIR)) >/dev/null
	@cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# Builds the web page and serves build-web/site/ on localhost (WEB_PORT, 8080 by default).
WEB_PORT ?= 8080
web-run: web
	@scripts/serve-web $(WEB_BUILD_DIR)/site $(WEB_PORT)

bench: build
	@$(BUILD_DIR)/zylen_bench
	@$(BUILD_DIR)/zylen_qt_bench

# Installs under PREFIX (default /usr/local): binary, desktop entry, icon, file type, examples.
# Into the live system (no DESTDIR) the desktop's caches are brought up to date
# too, so that .zyl files open with Zylen at once; a package does that by triggers.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)
	@if [ -z "$(DESTDIR)" ]; then \
		if command -v update-mime-database >/dev/null; then update-mime-database $(PREFIX)/share/mime; fi; \
		if command -v update-desktop-database >/dev/null; then update-desktop-database -q $(PREFIX)/share/applications; fi; \
		if command -v gtk-update-icon-cache >/dev/null; then gtk-update-icon-cache -q -t -f $(PREFIX)/share/icons/hicolor || true; fi; \
	fi

# Builds a Debian package zylen_<version>_<arch>.deb in the build directory.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# every index into a std::array checked.
sanitize: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZYLEN_SANITIZE=ON -DZYLEN_BUILD_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# Fuzzes the construction-file reader (FUZZ_TARGET=formula: the formula
# evaluator) with clang, ASan and UBSan: make fuzz FUZZ_SECONDS=1800
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?= load
fuzz: deps
	@scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGET)

clean:
	@rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR)
