#!/usr/bin/env bash
# Removes the bundles that scripts/install.sh put into ~/.vst3 and ~/.lv2. The user's
# own files (presets, theme, window width, the standalone program's settings) stay;
# the script says where they are.
set -euo pipefail

removed=0
for bundle in "$HOME/.vst3/QOR-NARVE.vst3" "$HOME/.lv2/QOR-NARVE.lv2"; do
    if [ -e "$bundle" ]; then
        rm -rf "$bundle"
        echo "Removed $bundle"
        removed=$((removed + 1))
    fi
done
[ "$removed" -gt 0 ] || echo "QOR-NARVE was not installed in ~/.vst3 or ~/.lv2"

# The Documents folder as the program finds it (xdg-user-dirs), else ~/Documents.
documents="$(xdg-user-dir DOCUMENTS 2>/dev/null || true)"
if [ -z "$documents" ] || [ "$documents" = "$HOME" ]; then
    documents="$HOME/Documents"
fi

echo "Your own files are kept; delete them by hand if you no longer want them:"
echo "  presets:              $documents/OSKAVO/QOR-NARVE/Presets"
echo "  theme, window width:  $documents/OSKAVO/QOR"
echo "  standalone settings:  $HOME/.config/QOR-NARVE.settings"
