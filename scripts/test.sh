#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in Release,
# the Windows deliverables under Wine, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, the tests of code several threads run under
# ThreadSanitizer, and a minute of coverage-guided fuzzing per reader of
# outside input (clang's libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/phase.sh

scripts/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"

scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
echo "==> Testing build/release"
ctest --test-dir build/release --output-on-failure --parallel "$jobs"

# The Windows deliverables, cross-built and tested under Wine.
scripts/windows/test.sh

scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON
echo "==> Testing build/sanitize"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"

# ThreadSanitizer cannot share a build with AddressSanitizer, so it has one of its own,
# which makes and runs only the tests of code that several threads run at once.
run_phase "Configuring build/tsan" build/tsan/logs/configure.log \
    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE_THREAD=ON -DQOR_BUILD_BENCH=OFF
run_phase "Building the thread tests" build/tsan/logs/build.log \
    cmake --build build/tsan --parallel "$jobs" --target narve_edit_history_threads_tests
echo "==> Testing build/tsan"
TSAN_OPTIONS=halt_on_error=1 \
    ctest --test-dir build/tsan --output-on-failure -R '^narve_edit_history_threads_tests$'

# The fuzzers need clang; the sanitizers are built into them.
run_phase "Configuring build/fuzz" build/fuzz/logs/configure.log \
    env CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_FUZZ=ON -DQOR_BUILD_BENCH=OFF
run_phase "Building the fuzzers" build/fuzz/logs/build.log cmake --build build/fuzz --parallel "$jobs" --target qor_fuzzers
echo "==> Fuzzing"
tests/fuzz/run_fuzzers.sh build/fuzz "${QOR_FUZZ_SECONDS:-60}"
