#!/usr/bin/env bash
# Installs the Windows installer silently under Wine, checks that the files, the
# Start-menu shortcut and the uninstaller's registration are where Windows keeps them,
# loads the installed module in the Windows test host, uninstalls silently and checks
# that everything but the user's own files is gone. Also checks the portable zip.
#   installer_test.sh <setup.exe> <portable.zip> <qor-windows-host.exe> <QOR-NARVE.exe as packed>
# Runs in the Wine prefix and on the display that scripts/windows/test.sh prepares.
set -euo pipefail
: "${WINEPREFIX:?needs the Wine prefix of scripts/windows/test.sh}" "${QOR_WINE_DOCUMENTS:?needs QOR_WINE_DOCUMENTS}"

installer="$1"
portable="$2"
host="$3"
packed_program="$4"
failures=0
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QOR-NARVE'

fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A folder as Windows names it through its environment, and as this side sees it.
windows_folder()
{
    wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}
unix_path()
{
    winepath -u "$1" 2>/dev/null
}
registered()
{
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}

common_files="$(windows_folder CommonProgramFiles)"
vst3_bundle="$common_files\\VST3\\QOR-NARVE.vst3"
install_dir="$(windows_folder ProgramFiles)\\KORVI\\QOR-NARVE"
shortcut="$(unix_path "$(windows_folder ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\QOR-NARVE.lnk")"
module="$(unix_path "$vst3_bundle\\Contents\\x86_64-win\\QOR-NARVE.vst3")"
program="$(unix_path "$install_dir\\QOR-NARVE.exe")"
uninstaller="$(unix_path "$install_dir\\Uninstall.exe")"

# The installer's version resource carries the product's version.
version_resource="$(wrestool --extract --raw --type=version "$installer" | tr -d '\0')"
case "$version_resource" in
    *ProductVersion1.0.0*) ;;
    *) fail "the installer's version resource has no ProductVersion 1.0.0" ;;
esac

# A user preset that the uninstaller must leave alone.
preset="$QOR_WINE_DOCUMENTS/OSKAVO/QOR-NARVE/Presets/Kept.qorp"
mkdir -p "$(dirname "$preset")"
printf '<QORPRESET/>' >"$preset"

wine "$installer" /S || fail "the silent install ends with status $?"
wineserver -w

for file in "$module" "$program" "$uninstaller" "$shortcut"; do
    [ -f "$file" ] || fail "the install left no $file"
done
cmp -s "$program" "$packed_program" || fail "the installed program is not the packed one"
[ "$(registered DisplayName)" = QOR-NARVE ] || fail "uninstall entry DisplayName is '$(registered DisplayName)'"
[ "$(registered DisplayVersion)" = 1.0.0 ] || fail "uninstall entry DisplayVersion is '$(registered DisplayVersion)'"
[ "$(registered Publisher)" = KORVI ] || fail "uninstall entry Publisher is '$(registered Publisher)'"
[ "$(registered UninstallString)" = "\"$install_dir\\Uninstall.exe\"" ] ||
    fail "uninstall entry UninstallString is '$(registered UninstallString)'"

# The host's checks of the module itself, on the installed copy.
QOR_VST3_BUNDLE="$vst3_bundle" wine "$host" --gtest_brief=1 \
    --gtest_filter='WindowsModuleIdentity.*:WindowsModuleParameters.*:WindowsModulePrograms.*:WindowsModuleState.*' ||
    fail "the Windows test host fails on the installed module"

# The uninstaller copies itself away and returns at once: wait for Wine to finish.
wine "$uninstaller" /S || fail "the silent uninstall ends with status $?"
wineserver -w

for file in "$module" "$program" "$uninstaller" "$shortcut" "$(unix_path "$install_dir")" "$(unix_path "$vst3_bundle")"; do
    [ ! -e "$file" ] || fail "the uninstall left $file"
done
[ -z "$(registered DisplayName)" ] || fail "the uninstall entry is still registered"
[ -f "$preset" ] || fail "the uninstall removed the user's preset"
rm -f "$preset"

# The portable zip: the bundle and the program side by side, with the licence.
listing="$(unzip -Z1 "$portable")"
for entry in QOR-NARVE-1.0.0-win64/QOR-NARVE.exe QOR-NARVE-1.0.0-win64/LICENSE.txt \
    QOR-NARVE-1.0.0-win64/QOR-NARVE.vst3/Contents/x86_64-win/QOR-NARVE.vst3; do
    grep -qx "$entry" <<<"$listing" || fail "the portable zip lacks $entry"
done

[ "$failures" -eq 0 ] || exit 1
echo "The installer installs, registers and uninstalls QOR-NARVE; the installed module loads"
