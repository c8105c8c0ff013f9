# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix-thread compilers,
# which give the C++ standard library its std::thread and std::mutex).
#
#   cmake -S . -B build/windows -G Ninja \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#       -DQOR_WINDOWS_DEPS_DIR=<prefix of the libraries built by scripts/windows/build-deps.sh>
#
# JUCE comes from the build machine's own package, or where that cannot target MinGW
# (JUCE 8) from the JUCE 7 that scripts/windows/build-deps.sh installs (scripts/windows/build.sh
# passes its JUCE_DIR): its CMake config and its juceaide (a build-machine program) are
# used as they are; only the module sources are compiled for Windows.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QOR_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${QOR_MINGW_TRIPLE}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${QOR_MINGW_TRIPLE}-ranlib CACHE FILEPATH "Archive indexer")

# Libraries and headers come from the mingw sysroot and the libraries built for it;
# programs (juceaide, wine) and package configs (JUCE's) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QOR_MINGW_TRIPLE})
if(QOR_WINDOWS_DEPS_DIR)
    list(APPEND CMAKE_FIND_ROOT_PATH "${QOR_WINDOWS_DEPS_DIR}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# The build machine's JUCE config lives in a multiarch folder that a cross build does
# not search on its own.
if(NOT JUCE_DIR)
    file(GLOB QOR_JUCE_CONFIG_DIRS LIST_DIRECTORIES true /usr/lib/*/cmake/JUCE-*)
    if(QOR_JUCE_CONFIG_DIRS)
        list(GET QOR_JUCE_CONFIG_DIRS 0 QOR_JUCE_CONFIG_DIR)
        set(JUCE_DIR "${QOR_JUCE_CONFIG_DIR}" CACHE PATH "JUCE's CMake config folder")
    endif()
endif()

# Everything links statically, so the module and the programs need no mingw DLLs.
set(QOR_STATIC_RUNTIME "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${QOR_STATIC_RUNTIME}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${QOR_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${QOR_STATIC_RUNTIME}")

# Tests of the Windows programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
