#!/usr/bin/env bash
# Builds and installs the plug-in bundles (scripts/install.sh), then starts the
# standalone program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install.sh
echo "==> Starting the standalone program"
exec build/release/QorNarve_artefacts/Release/Standalone/QOR-NARVE "$@"
