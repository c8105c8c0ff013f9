# The Debian package "qor-narve", made by `cpack -G DEB` (or the `package` target) in a
# Release build: the plug-in bundles where hosts look for system-wide plug-ins, the
# standalone program and the tools on PATH with their manual pages, a desktop entry
# and icon, and the licence.

set(QOR_PACKAGING_DIR "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(QOR_DEB_NAME qor-narve)
set(QOR_DEB_DOC_DIR share/doc/${QOR_DEB_NAME})
set(QOR_DEB_STAGING "${CMAKE_CURRENT_BINARY_DIR}/packaging")
set(QOR_PACKAGE_MAINTAINER "KORVI <packages@korvi.audio>" CACHE STRING
    "Maintainer field of the Debian package")

find_program(QOR_GZIP gzip REQUIRED)
find_program(QOR_HELP2MAN help2man)

# Dates in the manual pages and the changelog are the release's, not the build's;
# both are compressed as Debian does (gzip -9n, without name and time stamp).
set(QOR_RELEASE_DATE "Mon, 21 Dec 2026 12:00:00 +0000")
set(QOR_RELEASE_EPOCH 1797854400)

set(qor_man_pages "${QOR_DEB_STAGING}/man/qor-narve.1.gz")
add_custom_command(OUTPUT "${QOR_DEB_STAGING}/man/qor-narve.1.gz"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${QOR_DEB_STAGING}/man"
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" "${QOR_GZIP}" "${QOR_PACKAGING_DIR}/man/qor-narve.1"
        "${QOR_DEB_STAGING}/man/qor-narve.1.gz"
    DEPENDS "${QOR_PACKAGING_DIR}/man/qor-narve.1"
    VERBATIM)

# The tools' manual pages come from their own --help, so they follow the options.
if(QOR_HELP2MAN)
    foreach(tool qor-narve-render qor-narve-snapshot)
        set(page "${QOR_DEB_STAGING}/man/${tool}.1")
        add_custom_command(OUTPUT "${page}.gz"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${QOR_DEB_STAGING}/man/home"
            # The tools run with a home folder of their own, away from the user's files.
            COMMAND "${CMAKE_COMMAND}" -E env "HOME=${QOR_DEB_STAGING}/man/home"
                "SOURCE_DATE_EPOCH=${QOR_RELEASE_EPOCH}"
                "${QOR_HELP2MAN}" --no-info --no-discard-stderr --section=1
                "--version-string=${PROJECT_VERSION}"
                "--include=${QOR_PACKAGING_DIR}/man/${tool}.h2m"
                "--output=${page}" "$<TARGET_FILE:${tool}>"
            COMMAND "${QOR_GZIP}" -9nf "${page}"
            DEPENDS ${tool} "${QOR_PACKAGING_DIR}/man/${tool}.h2m"
            VERBATIM)
        list(APPEND qor_man_pages "${page}.gz")
    endforeach()
else()
    message(STATUS "help2man not found: the Debian package goes without the tools' manual pages")
endif()

# Debian's changelog of the package beside the project's own.
set(QOR_DEB_RELEASE 1)
file(CONFIGURE OUTPUT "${QOR_DEB_STAGING}/changelog.Debian" @ONLY CONTENT
"@QOR_DEB_NAME@ (@PROJECT_VERSION@-@QOR_DEB_RELEASE@) stable; urgency=medium

  * Release @PROJECT_VERSION@; see changelog.gz.

 -- @QOR_PACKAGE_MAINTAINER@  @QOR_RELEASE_DATE@
")

add_custom_command(OUTPUT "${QOR_DEB_STAGING}/changelog.Debian.gz" "${QOR_DEB_STAGING}/changelog.gz"
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$1.gz\" && \"$0\" -9nc \"$2\" > \"$3\"" "${QOR_GZIP}"
        "${QOR_DEB_STAGING}/changelog.Debian" "${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md"
        "${QOR_DEB_STAGING}/changelog.gz"
    DEPENDS "${QOR_DEB_STAGING}/changelog.Debian" "${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md"
    VERBATIM)

add_custom_target(qor_package_files ALL
    DEPENDS ${qor_man_pages} "${QOR_DEB_STAGING}/changelog.Debian.gz")

# What goes where below the prefix (/usr in the package).
get_target_property(qor_vst3_bundle QorNarve_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
get_target_property(qor_lv2_bundle QorNarve_LV2 JUCE_PLUGIN_ARTEFACT_FILE)

# Shared objects are not executable (Debian policy 10.2), so plain file permissions.
install(DIRECTORY "${qor_vst3_bundle}" DESTINATION lib/vst3)
install(DIRECTORY "${qor_lv2_bundle}" DESTINATION lib/lv2)
install(PROGRAMS "$<TARGET_FILE:QorNarve_Standalone>" DESTINATION bin RENAME qor-narve)
install(PROGRAMS "$<TARGET_FILE:qor-narve-render>" "$<TARGET_FILE:qor-narve-snapshot>" DESTINATION bin)
install(FILES ${qor_man_pages} DESTINATION share/man/man1)
install(FILES "${QOR_PACKAGING_DIR}/linux/qor-narve.desktop" DESTINATION share/applications)
install(FILES "${QOR_PACKAGING_DIR}/icons/qor-narve.png" DESTINATION share/icons/hicolor/256x256/apps)
install(FILES "${QOR_PACKAGING_DIR}/debian/lintian-overrides" DESTINATION share/lintian/overrides
    RENAME ${QOR_DEB_NAME})
install(FILES "${QOR_PACKAGING_DIR}/debian/copyright"
    "${QOR_DEB_STAGING}/changelog.Debian.gz" "${QOR_DEB_STAGING}/changelog.gz"
    DESTINATION ${QOR_DEB_DOC_DIR})

# The bundles are copied as folders, which install/strip leaves alone: strip every
# program and plug-in the way Debian's dh_strip does.
set(qor_stripped
    bin/qor-narve bin/qor-narve-render bin/qor-narve-snapshot
    lib/vst3/QOR-NARVE.vst3/Contents/${JUCE_TARGET_ARCHITECTURE}-linux/QOR-NARVE.so
    lib/lv2/QOR-NARVE.lv2/libQOR-NARVE.so)
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(file ${qor_stripped})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QOR_DEB_NAME})
set(CPACK_PACKAGE_VENDOR "KORVI")
set(CPACK_PACKAGE_CONTACT "${QOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vocal compressor with a built-in noise gate (VST3, LV2, standalone)")
# Extended description lines stay below 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[QOR-NARVE is a vocal compressor with a built-in noise gate. A linked-stereo
detector, optionally high-passed and optionally fed from a sidechain, drives
a gate and a soft-knee compressor with three detector characters. It comes
with twelve factory presets and keeps user presets as files.

This package contains the VST3 and LV2 plug-ins, the standalone program and
two command-line tools: an offline renderer for WAV files and a snapshot of
the editor.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QOR_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korvi.audio")
# dpkg-shlibdeps computes the libraries the programs and plug-ins link. JUCE opens the
# X11 libraries with dlopen, which no tool can see: they are named here. JACK is
# offered only when it is there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxcursor1, libxinerama1, libxrandr2, libxrender1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libjack-jackd2-0 | libjack0")
# Built against JUCE 8, the editor draws what Poppins lacks in the system's typefaces
# (against JUCE 7 they are compiled in): these cover symbols, Korean, Chinese and Japanese.
if(JUCE_VERSION VERSION_GREATER_EQUAL 8)
    string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", fonts-dejavu-core, fonts-nanum, fonts-droid-fallback")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jackd2")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
