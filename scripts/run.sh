#!/usr/bin/env bash
# Installs what is missing, builds every deliverable in Release, installs the VST3 and
# LV2 bundles into the user's plug-in folders and starts the standalone program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release

artefacts=build/release/QorNarve_artefacts/Release
mkdir -p "$HOME/.vst3" "$HOME/.lv2"
rm -rf "$HOME/.vst3/QOR-NARVE.vst3" "$HOME/.lv2/QOR-NARVE.lv2"
cp -R "$artefacts/VST3/QOR-NARVE.vst3" "$HOME/.vst3/"
cp -R "$artefacts/LV2/QOR-NARVE.lv2" "$HOME/.lv2/"
echo "Installed QOR-NARVE.vst3 into ~/.vst3 and QOR-NARVE.lv2 into ~/.lv2"

exec "$artefacts/Standalone/QOR-NARVE" "$@"
