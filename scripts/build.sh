#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh <folder> [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

folder="$1"
shift

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$folder" -G Ninja "$@"
cmake --build "$folder" --parallel "$jobs"
