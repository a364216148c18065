# make run   builds and starts the browser under Wine (URL=... passes one argument, ENGINE=standin
#            uses the test page engine in place of the system control)
# make test  installs what is missing, builds, and runs every test
# make bench prints the benchmark figures
# make dist  builds the Windows packages into build/dist: a portable zip and an installer
BUILD ?= build
JOBS ?= $(shell nproc)
export ENGINE

.PHONY: all setup build test run bench dist clean

all: build

setup:
	@tools/setup
	@tools/wine --prepare

$(BUILD)/Makefile:
	cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=tools/toolchain-mingw.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

build: setup $(BUILD)/Makefile
	cmake --build $(BUILD) -j$(JOBS)

test: build
	tools/wine --host ctest --test-dir $(BUILD) --output-on-failure -j5

run: build
	tools/run-browser $(BUILD)/quillfen.exe $(URL)

bench: build
	tools/wine --host tools/run-bench $(BUILD) $(FILTER)

dist: build
	cmake --build $(BUILD) --target dist

clean:
	rm -rf $(BUILD)
