#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Safe to run repeatedly; uses sudo when not root. apt's output goes to
# build/logs/packages.log.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/phase.sh

packages=(
    build-essential g++ make cmake ninja-build pkg-config ccache
    # objdump, for the check that no build of the engine fuses a multiply with an add.
    binutils
    juce-modules-source juce-modules-source-data
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev
    libgl-dev libcurl4-gnutls-dev
    # The LV2 tools test: lilv's tools, the Turtle validator, jalv on a JACK dummy server
    # (with its example clients, a tone and a recorder) and sox to make and measure takes.
    lv2-dev lilv-utils sordi jalv jackd2 sox
    ardour
    xvfb xauth x11-utils
    # The idle wake-ups benchmark minimises the standalone's window, which takes a window
    # manager: twm, with the core fonts it draws its titles in.
    twm xfonts-base
    # The LV2 editor's test in a real host: jalv on JACK's dummy backend, driven by
    # xdotool, its screen read back with ImageMagick.
    jalv jackd2 xdotool imagemagick
    libgtest-dev libbenchmark-dev
    clang-format
    # Typefaces compiled in for the characters Poppins lacks (JUCE 8 draws them from the
    # system), and the tool that takes the Hangul out of Nanum Gothic.
    fonts-dejavu-core fonts-droid-fallback fonts-nanum python3-fonttools
    libexpat1-dev
    # The renderer reads and writes FLAC through the system codec.
    libflac-dev
    clang libclang-rt-dev
    # The Debian package: its dependencies, an install into a scratch root, its checks.
    dpkg-dev fakeroot lintian help2man
    # The side-by-side benchmark: its LV2 host, the peers it runs, and the profiler.
    liblilv-dev x42-plugins lsp-plugins-lv2 calf-plugins zam-plugins linux-perf
    # The editors' CPU benchmark: jack-play feeds each host its input.
    jack-tools
    # What the prebuilt validators (pluginval, vst3-validator) load at run time.
    libvorbisenc2 libvorbisfile3 libogg0 libjpeg62-turbo libfreetype6 libbrotli1
)

# Validators' libraries whose package names carry their ABI, which differs between
# releases: bookworm's, and those of trixie and later (which have no libFLAC.so.12, so
# there the validators' test leaves pluginval out).
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
if [ "$release" = bookworm ]; then
    packages+=(libflac12 libpng16-16 libasound2)
else
    packages+=(libpng16-16t64 libasound2t64)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

export DEBIAN_FRONTEND=noninteractive
install_missing()
{
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
run_phase "Installing ${#missing[@]} Debian packages" build/logs/packages.log install_missing
