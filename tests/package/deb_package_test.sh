#!/bin/sh
# Makes the Debian package of a Release build and checks it the way a user meets it:
# its files and fields, its dependencies against this system, an install into an empty
# root with dpkg, the installed programs, the installed plug-ins in Debian's LV2 tools and
# in the VST3 and LV2 host tests, lintian, and a removal that leaves nothing behind.
# Usage: deb_package_test.sh <build folder> <source folder> <host_vst3_tests program> <host_lv2_tests program>
set -eu

build="$1"
source="$2"
vst3_host="$3"
lv2_host="$4"
failures=0

fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in cpack dpkg dpkg-deb dpkg-checkbuilddeps lintian; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAIL: cpack made no package" >&2; exit 1; }
set -- "$work"/out/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { cat "$work/cpack.log" >&2; echo "FAIL: not one package: $*" >&2; exit 1; }
deb="$1"

field()
{
    dpkg-deb --field "$deb" "$1"
}

[ "$(field Package)" = qor-narve ] || fail "package name '$(field Package)'"
[ "$(field Version)" = 1.0.0-1 ] || fail "version '$(field Version)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture '$(field Architecture)'"

# dpkg-shlibdeps found the linked libraries; the ones JUCE opens itself are named.
depends="$(field Depends)"
# Where a library's ABI moved to 64-bit time (trixie), its package name ends in t64.
for package in libc6 libstdc++6 libfreetype6 libasound2 libx11-6 libxrandr2; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF -e "$package" -e "${package}t64" ||
        fail "Depends lacks $package: $depends"
done

# Every dependency is met by what this system has installed.
printf 'Source: qor-narve-check\n\nPackage: qor-narve-check\nArchitecture: any\n' >"$work/control"
dpkg-checkbuilddeps -d "$depends" "$work/control" || fail "dependencies not met here: $depends"

dpkg-deb --contents "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$work/contents"
for file in \
    /usr/lib/vst3/QOR-NARVE.vst3/Contents/x86_64-linux/QOR-NARVE.so \
    /usr/lib/lv2/QOR-NARVE.lv2/manifest.ttl \
    /usr/lib/lv2/QOR-NARVE.lv2/qor-narve.ttl /usr/lib/lv2/QOR-NARVE.lv2/presets.ttl \
    /usr/lib/lv2/QOR-NARVE.lv2/libQOR-NARVE.so \
    /usr/bin/qor-narve /usr/bin/qor-narve-render /usr/bin/qor-narve-snapshot \
    /usr/share/man/man1/qor-narve.1.gz /usr/share/man/man1/qor-narve-render.1.gz \
    /usr/share/man/man1/qor-narve-snapshot.1.gz \
    /usr/share/applications/qor-narve.desktop \
    /usr/share/icons/hicolor/256x256/apps/qor-narve.png \
    /usr/share/doc/qor-narve/copyright /usr/share/doc/qor-narve/changelog.gz \
    /usr/share/doc/qor-narve/changelog.Debian.gz; do
    grep -qx "$file" "$work/contents" || fail "the package lacks $file"
done

# An install into an empty root; its dependencies were checked above.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
as_root=""
[ "$(id -u)" -eq 0 ] || as_root=fakeroot
# dpkg looks for ldconfig and start-stop-daemon, which a user's PATH may lack.
dpkg_root()
{
    PATH="$PATH:/usr/sbin:/sbin" $as_root dpkg --root="$root" --log=/dev/null "$@" >>"$work/dpkg.log" 2>&1 ||
        { cat "$work/dpkg.log" >&2; return 1; }
}
dpkg_root --force-depends --install "$deb" || { echo "FAIL: dpkg cannot install the package" >&2; exit 1; }

# Every program and plug-in finds its libraries.
for file in "$root/usr/bin/"* "$root/usr/lib/vst3/QOR-NARVE.vst3/Contents/x86_64-linux/QOR-NARVE.so" \
    "$root/usr/lib/lv2/QOR-NARVE.lv2/libQOR-NARVE.so"; do
    ! ldd "$file" | grep -q "not found" || fail "$(basename "$file") misses libraries: $(ldd "$file" | grep "not found")"
done

# The installed programs run: the tools headless, the standalone program on a virtual
# display, where it must open its window.
"$root/usr/bin/qor-narve-render" --list-presets >/dev/null || fail "the installed renderer does not run"
"$root/usr/bin/qor-narve-snapshot" "$work/editor.png" >/dev/null 2>&1 && [ -s "$work/editor.png" ] ||
    fail "the installed snapshot tool draws no editor"
sh "$source/tests/host/standalone_settings_test.sh" "$root/usr/bin/qor-narve" >"$work/standalone.log" 2>&1 ||
    { cat "$work/standalone.log" >&2; fail "the installed standalone program does not start"; }

sh "$source/tests/host/lv2_tools_test.sh" "$root/usr/lib/lv2/QOR-NARVE.lv2" "$root/usr/bin/qor-narve-render" \
    >"$work/lv2.log" 2>&1 ||
    { cat "$work/lv2.log" >&2; fail "Debian's LV2 tools do not run the installed LV2 plug-in as expected"; }

QOR_VST3_BUNDLE="$root/usr/lib/vst3/QOR-NARVE.vst3" "$vst3_host" --gtest_brief=1 >"$work/vst3.log" 2>&1 ||
    { cat "$work/vst3.log" >&2; fail "the VST3 host test fails on the installed module"; }
QOR_LV2_BUNDLE="$root/usr/lib/lv2/QOR-NARVE.lv2" "$lv2_host" --gtest_brief=1 >"$work/lv2-host.log" 2>&1 ||
    { cat "$work/lv2-host.log" >&2; fail "the LV2 host test fails on the installed bundle"; }

# Findings that are not fixed are explained in the package's lintian overrides.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
[ ! -s "$work/lintian.log" ] || { echo "--- lintian notes:"; cat "$work/lintian.log"; }

dpkg_root --remove qor-narve || fail "dpkg cannot remove the package"
left="$(cd "$root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' ! -path './var/lib/dpkg/*')"
[ -z "$left" ] || fail "the removal leaves $left"

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$deb") installs, runs in Debian's LV2 tools and the VST3 and LV2 hosts, passes lintian and removes cleanly"
