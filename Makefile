# Two commands for a fresh machine: `make run` and `make test`. Every target installs what is missing first.
BUILD_DIR := build
HOST_BUILD := $(BUILD_DIR)/host
SANITIZE_BUILD := $(BUILD_DIR)/host-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build frontend host run test test-host test-sanitize test-frontend test-e2e test-desktop bench clean

deps:
	./scripts/install-deps

frontend: deps
	@if [ -f frontend/package.json ]; then cd frontend && npm run build; fi

host: deps frontend
	cmake -S host -B $(HOST_BUILD) -DCMAKE_BUILD_TYPE=Release -DLUMOTERN_OUTPUT_DIR=$(abspath $(BUILD_DIR))
	cmake --build $(HOST_BUILD) -j $(JOBS)

build: host

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -x $(BUILD_DIR)/lumotern ]; then \
		exec $(BUILD_DIR)/lumotern; \
	else \
		exec $(BUILD_DIR)/lumotern-web; \
	fi

test: build
	$(MAKE) --no-print-directory test-host test-sanitize test-frontend test-e2e test-desktop

test-host:
	ctest --test-dir $(HOST_BUILD) --output-on-failure -j $(JOBS)

# The host tests again under AddressSanitizer and UndefinedBehaviorSanitizer; the first report fails the run.
test-sanitize:
	cmake -S host -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
		-DLUMOTERN_SANITIZE=ON -DLUMOTERN_DESKTOP=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

test-frontend:
	@if [ -f frontend/package.json ]; then cd frontend && npm test; fi

test-e2e:
	@if [ -f frontend/playwright.config.ts ]; then cd frontend && npm run e2e; fi

test-desktop:
	@if [ -x host/tests/desktop/smoke.sh ]; then host/tests/desktop/smoke.sh $(abspath $(BUILD_DIR)); fi

clean:
	rm -rf $(BUILD_DIR) frontend/dist
