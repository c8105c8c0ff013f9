#!/bin/sh
# scripts/uninstall.sh takes out exactly the two bundles that scripts/install.sh puts
# into the plug-in folders, leaves other plug-ins and the user's own files, and says
# where those are. Runs in a temporary HOME.
# Usage: uninstall_script_test.sh <source folder>
set -eu

script="$1/scripts/uninstall.sh"
failures=0

fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

HOME="$(mktemp -d)"
export HOME
unset XDG_CONFIG_HOME
trap 'rm -rf "$HOME"' EXIT

for file in .vst3/QOR-NARVE.vst3/Contents/x86_64-linux/QOR-NARVE.so .lv2/QOR-NARVE.lv2/manifest.ttl \
    .vst3/Other.vst3/Contents/x86_64-linux/Other.so .lv2/Other.lv2/manifest.ttl \
    Documents/OSKAVO/QOR-NARVE/Presets/Mine.qorp Documents/OSKAVO/QOR/theme.txt .config/QOR-NARVE.settings; do
    mkdir -p "$HOME/$(dirname "$file")"
    : >"$HOME/$file"
done

output="$(bash "$script")" || fail "the script ends with status $?"

for gone in .vst3/QOR-NARVE.vst3 .lv2/QOR-NARVE.lv2; do
    [ ! -e "$HOME/$gone" ] || fail "$gone is still there"
done
for kept in .vst3/Other.vst3 .lv2/Other.lv2 Documents/OSKAVO/QOR-NARVE/Presets/Mine.qorp \
    Documents/OSKAVO/QOR/theme.txt .config/QOR-NARVE.settings; do
    [ -e "$HOME/$kept" ] || fail "$kept was removed"
done
for named in "$HOME/Documents/OSKAVO/QOR-NARVE/Presets" "$HOME/Documents/OSKAVO/QOR" "$HOME/.config/QOR-NARVE.settings"; do
    echo "$output" | grep -qF "$named" || fail "the script does not name $named"
done

# A second run finds nothing to remove and says so.
bash "$script" | grep -q "was not installed" || fail "a second run does not say that nothing was installed"

[ "$failures" -eq 0 ] || { echo "$output" >&2; exit 1; }
echo "scripts/uninstall.sh removes the two bundles and keeps everything else"
