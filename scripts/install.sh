#!/usr/bin/env bash
# Installs what is missing, builds every deliverable in Release and installs the VST3
# and LV2 bundles into the user's plug-in folders (~/.vst3 and ~/.lv2). Starts nothing;
# scripts/run.sh also starts the standalone program, scripts/uninstall.sh takes the
# bundles out again.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release

artefacts=build/release/QorNarve_artefacts/Release
for format in vst3 lv2; do
    case "$format" in
        vst3) bundle="$artefacts/VST3/QOR-NARVE.vst3" ;;
        lv2) bundle="$artefacts/LV2/QOR-NARVE.lv2" ;;
    esac
    target="$HOME/.$format"
    mkdir -p "$target"
    rm -rf "${target:?}/$(basename "$bundle")"
    cp -R "$bundle" "$target/"
done
echo "==> Installed QOR-NARVE.vst3 into ~/.vst3 and QOR-NARVE.lv2 into ~/.lv2"
echo "    The standalone program is $artefacts/Standalone/QOR-NARVE"
