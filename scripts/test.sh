#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in Release,
# the Windows deliverables under Wine, and once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs="$(nproc 2>/dev/null || echo 2)"

scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build/release --output-on-failure --parallel "$jobs"

# The Windows deliverables, cross-built and tested under Wine.
scripts/windows/test.sh

scripts/build.sh build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"
