#!/usr/bin/env bash
# Installs the Debian packages the Windows cross build and its Wine tests need, on top
# of the Linux build's own (scripts/install-deps.sh). Safe to run repeatedly; uses sudo
# when not root. Also adds the deb-src line that scripts/windows/build-deps.sh needs to
# fetch Debian's libpng, libjpeg-turbo and expat sources (and JUCE 7's where needed).
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/phase.sh

scripts/install-deps.sh

packages=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev libz-mingw-w64-dev
    dpkg-dev
    nsis unzip
    wine wine64 xvfb x11-utils xdotool imagemagick icoutils sox
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# The Windows deliverables are built from bookworm's sources on every release: its
# libpng, libjpeg-turbo and expat and, where the installed JUCE cannot target MinGW
# (JUCE 8 refuses it), its JUCE 7.0.5. The line names bookworm for that reason, not for
# the machine's release.
sources_list=/etc/apt/sources.list.d/qor-bookworm-src.sources
need_update=0
if [ ! -f "$sources_list" ]; then
    $sudo tee "$sources_list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    need_update=1
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
    run_phase "Updating the package lists" build/logs/windows-packages.log $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    run_phase "Installing ${#missing[@]} Debian packages for the Windows build" build/logs/windows-packages.log \
        $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
