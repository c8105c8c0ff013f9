#!/usr/bin/env bash
# Cross-builds the Windows deliverables (and the programs that test them under Wine):
#   scripts/windows/build.sh [folder]      (default build/windows)
# Needs scripts/windows/install-deps.sh first. The mingw libpng and libjpeg are built
# once into <folder>-deps. The VST3 module lands in
#   <folder>/QorNarve_artefacts/Release/VST3/QOR-NARVE.vst3
# and the standalone program in
#   <folder>/QorNarve_artefacts/Release/Standalone/QOR-NARVE.exe
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/phase.sh

folder="${1:-build/windows}"
deps="$folder-deps"
jobs="$(nproc 2>/dev/null || echo 2)"

scripts/windows/build-deps.sh "$deps"

# JUCE 7, where build-deps.sh installed it because the machine's JUCE cannot target
# MinGW; otherwise the machine's own.
juce=()
juce7_config="$(realpath "$deps")/juce7/lib/cmake/JUCE-7.0.5"
if [ -d "$juce7_config" ]; then
    juce=(-DJUCE_DIR="$juce7_config")
fi

run_phase "Configuring $folder" "$folder/logs/configure.log" cmake -S . -B "$folder" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release \
    -DQOR_WINDOWS_DEPS_DIR="$(realpath "$deps")/prefix" "${juce[@]}"
run_phase "Building $folder" "$folder/logs/build.log" cmake --build "$folder" --parallel "$jobs"
