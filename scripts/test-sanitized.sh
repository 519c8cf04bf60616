#!/usr/bin/env bash
# Builds everything with GCC's AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitized/ and runs the unit and integration tests in the sandbox test.sh uses (private
# D-Bus session, unlocked keyring, Xvfb). A memory fault, a leak or undefined behaviour fails the
# test that hit it. Extra arguments go to ctest (for example -R tst_m3u).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
VELMORA_BUILD_DIR=build-sanitized ./scripts/build.sh RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS=$sanitizers" "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"

source scripts/sandbox-env.sh
dbus-run-session -- ./scripts/with-keyring-and-display.sh \
  ctest --test-dir build-sanitized -L 'unit|integration' --output-on-failure --no-tests=error "$@"
