#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh <folder> [cmake options...]
# Prints one line per phase; the output goes to <folder>/logs (QOR_VERBOSE=1 shows it).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/phase.sh

folder="$1"
shift

jobs="$(nproc 2>/dev/null || echo 2)"
run_phase "Configuring $folder" "$folder/logs/configure.log" cmake -S . -B "$folder" -G Ninja "$@"
run_phase "Building $folder" "$folder/logs/build.log" cmake --build "$folder" --parallel "$jobs"
