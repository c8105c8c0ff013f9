#!/usr/bin/env bash
# Builds the static mingw-w64 libpng and libjpeg that Debian's JUCE expects from the
# system (it leaves out JUCE's bundled copies), and expat, which parses every outside
# document, from Debian's own source packages. zlib is Debian's libz-mingw-w64-dev. Needs scripts/windows/install-deps.sh first.
# Where the installed JUCE cannot target MinGW (JUCE 8 refuses it), also installs
# JUCE 7.0.5 from its source package, with Debian's patches, into <folder>/juce7. All
# sources are bookworm's, on every release.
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

# Every source comes from bookworm, whatever release this machine runs, so that the
# Windows deliverables are made of the same code on each (scripts/windows/install-deps.sh
# adds the source line).
source_release=bookworm

fetch_source()
{
    local package="$1" dir="$2"
    local download="$folder/src/download-$package"
    if [ ! -d "$folder/src/$dir" ]; then
        mkdir -p "$download"
        (cd "$download" && apt-get source --download-only -qq "$package/$source_release")
        # Unpacks the upstream tarball with Debian's patches (its security fixes) applied.
        dpkg-source -x "$download"/*.dsc "$folder/src/$dir"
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

# Without DTD support: the product refuses every document type declaration, and
# Debian's patches test XML_DTD with "== 1", which expat's CMake defines as empty.
build_expat()
{
    fetch_source expat expat
    configure_and_build expat/expat -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
        -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
        -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_MSVC_STATIC_CRT=OFF -DEXPAT_DTD=OFF
    cmake --build "$folder/objects/expat/expat" --parallel "$jobs"
    cmake --install "$folder/objects/expat/expat"
}

# JUCE's own tools (juceaide) run on this machine: JUCE is configured with its
# compilers, not the toolchain's. Debian's patch names the system's module folder in the
# package config, which here is the one installed beside it.
build_juce7()
{
    fetch_source juce juce
    cmake -S "$folder/src/juce" -B "$folder/objects/juce" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DJUCE_BUILD_EXTRAS=OFF -DJUCE_BUILD_EXAMPLES=OFF -DCMAKE_INSTALL_PREFIX="$juce7" \
        -DCMAKE_INSTALL_LIBDIR=lib
    cmake --build "$folder/objects/juce" --parallel "$jobs"
    cmake --install "$folder/objects/juce"

    local config="$juce7/lib/cmake/JUCE-7.0.5/JUCEConfig.cmake"
    sed -i -e 's|/usr/share/juce/modules|${PACKAGE_PREFIX_DIR}/include/JUCE-7.0.5/modules|g' "$config"
    if grep -q "/usr/share/juce" "$config"; then
        echo "$config still names the system's JUCE" >&2
        return 1
    fi
    if grep -q "MinGW is not supported" "$juce7/include/JUCE-7.0.5/modules/juce_core/system/juce_TargetPlatform.h"; then
        echo "The JUCE of $source_release's source package cannot target MinGW either" >&2
        return 1
    fi
}

juce7="$folder/juce7"
needs_juce7=0
if grep -q "MinGW is not supported" /usr/share/juce/modules/juce_core/system/juce_TargetPlatform.h; then
    needs_juce7=1
fi

# The stamp names the script that built the libraries: a changed script builds again.
stamp="$prefix/.built"
recipe="$( (sha256sum "$repo/scripts/windows/build-deps.sh" "$toolchain"; echo "$needs_juce7") | sha256sum | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    echo "Windows libraries already built in $prefix"
    exit 0
fi

rm -rf "$folder/objects" "$prefix" "$juce7"
mkdir -p "$folder/src"
log="$folder/build.log"
# Outside any condition, so that the first failing step stops the subshell.
set +e
(
    set -e
    build_libjpeg
    build_libpng
    build_expat
    if [ "$needs_juce7" -eq 1 ]; then
        build_juce7
    fi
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
