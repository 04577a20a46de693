# Two commands for a fresh machine: `make run` and `make test`. Every target installs what is missing first.
BUILD_DIR := build
HOST_BUILD := $(BUILD_DIR)/host
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build frontend host run test test-host test-frontend test-e2e test-desktop bench clean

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
	$(MAKE) --no-print-directory test-host test-frontend test-e2e test-desktop

test-host:
	ctest --test-dir $(HOST_BUILD) --output-on-failure -j $(JOBS)

test-frontend:
	@if [ -f frontend/package.json ]; then cd frontend && npm test; fi

test-e2e:
	@if [ -f frontend/playwright.config.ts ]; then cd frontend && npm run e2e; fi

test-desktop:
	@if [ -x host/tests/desktop/smoke.sh ]; then host/tests/desktop/smoke.sh $(abspath $(BUILD_DIR)); fi

clean:
	rm -rf $(BUILD_DIR) frontend/dist
