#!/usr/bin/env bash
# Builds the static mingw-w64 libpng and libjpeg that Debian's JUCE expects from the
# system (it leaves out JUCE's bundled copies), from Debian's own source packages.
# zlib is Debian's libz-mingw-w64-dev. Needs scripts/windows/install-deps.sh first.
#
#   scripts/windows/build-deps.sh [folder]      (default build/windows-deps)
#
# The libraries land in <folder>/prefix; they are built again only when this script or
# the toolchain file changed.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo="$(pwd)"

folder="$(realpath -m "${1:-build/windows-deps}")"
prefix="$folder/prefix"
toolchain="$repo/cmake/toolchains/mingw-w64-x86_64.cmake"
jobs="$(nproc 2>/dev/null || echo 2)"

fetch_source()
{
    local package="$1" dir="$2"
    if [ ! -d "$folder/src/$dir" ]; then
        mkdir -p "$folder/src/download-$package"
        (cd "$folder/src/download-$package" && apt-get source --download-only -qq "$package")
        # Unpacks the upstream tarball with Debian's patches (its security fixes) applied.
        dpkg-source -x "$folder/src/download-$package"/*.dsc "$folder/src/$dir"
    fi
}

configure_and_build()
{
    local name="$1"
    shift
    cmake -S "$folder/src/$name" -B "$folder/objects/$name" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
}

build_libjpeg()
{
    fetch_source libjpeg-turbo libjpeg-turbo
    configure_and_build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    cmake --build "$folder/objects/libjpeg-turbo" --parallel "$jobs" --target jpeg-static

    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$folder/objects/libjpeg-turbo/libjpeg.a" "$prefix/lib/"
    cp "$folder/src/libjpeg-turbo"/{jpeglib.h,jmorecfg.h,jerror.h,jpegint.h} "$prefix/include/"
    # JUCE defines JPEG_INTERNALS, which pulls in jpegint.h. It also includes jpeglib.h
    # inside a namespace after windows.h (and so rpcndr.h, which declares a global
    # boolean) and then names that namespace's boolean: the Windows jconfig.h must
    # declare it unconditionally. The type is the same unsigned char either way.
    sed -e 's|^#ifndef __RPCNDR_H__.*|#if 1 /* always: the library was built with this boolean */|' \
        "$folder/objects/libjpeg-turbo/jconfig.h" > "$prefix/include/jconfig.h"
    grep -q '^#if 1 /\* always' "$prefix/include/jconfig.h"
}

build_libpng()
{
    fetch_source libpng1.6 libpng
    configure_and_build libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DQOR_WINDOWS_DEPS_DIR="$prefix"
    cmake --build "$folder/objects/libpng" --parallel "$jobs"
    cmake --install "$folder/objects/libpng"
}

# The stamp names the script that built the libraries: a changed script builds again.
stamp="$prefix/.built"
recipe="$(sha256sum "$repo/scripts/windows/build-deps.sh" "$toolchain" | sha256sum | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    echo "Windows libraries already built in $prefix"
    exit 0
fi

rm -rf "$folder/objects" "$prefix"
mkdir -p "$folder/src"
log="$folder/build.log"
# Outside any condition, so that the first failing step stops the subshell.
set +e
(
    set -e
    build_libjpeg
    build_libpng
) >"$log" 2>&1
status=$?
set -e
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "Building the Windows libraries failed; the whole log is $log" >&2
    exit 1
fi
echo "$recipe" >"$stamp"
echo "Windows libraries built in $prefix"
