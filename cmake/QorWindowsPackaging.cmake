# The Windows deliverables for users, made by every Windows build:
#   QOR-NARVE-<version>-win64-setup.exe     NSIS installer (packaging/windows/installer.nsi)
#   QOR-NARVE-<version>-win64-portable.zip  the VST3 bundle and the program, to unpack anywhere
# Both carry the licence with Windows line ends.

find_program(QOR_MAKENSIS makensis)

set(QOR_WINDOWS_PACKAGES_DIR "${CMAKE_BINARY_DIR}/packages")
set(QOR_WINDOWS_PACKAGE_NAME "QOR-NARVE-${PROJECT_VERSION}-win64")
set(QOR_WINDOWS_INSTALLER "${QOR_WINDOWS_PACKAGES_DIR}/${QOR_WINDOWS_PACKAGE_NAME}-setup.exe")
set(QOR_WINDOWS_PORTABLE "${QOR_WINDOWS_PACKAGES_DIR}/${QOR_WINDOWS_PACKAGE_NAME}-portable.zip")
set(QOR_WINDOWS_LICENSE "${CMAKE_CURRENT_BINARY_DIR}/packaging/LICENSE.txt")
configure_file("${CMAKE_CURRENT_SOURCE_DIR}/LICENSE" "${QOR_WINDOWS_LICENSE}" @ONLY NEWLINE_STYLE CRLF)

get_target_property(qor_windows_vst3_bundle QorNarve_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
set(qor_windows_icon "${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/qor-narve.ico")
set(qor_windows_nsi "${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/installer.nsi")

# What users get, in one folder that is also the zip's: the module in its bundle, the
# program and the licence, the two binaries without their debugging information.
set(QOR_WINDOWS_STAGE "${CMAKE_CURRENT_BINARY_DIR}/packaging/${QOR_WINDOWS_PACKAGE_NAME}")
set(qor_stage_module_dir "${QOR_WINDOWS_STAGE}/QOR-NARVE.vst3/Contents/x86_64-win")
set(QOR_WINDOWS_STAGED_PROGRAM "${QOR_WINDOWS_STAGE}/QOR-NARVE.exe")
set(qor_stage_stamp "${CMAKE_CURRENT_BINARY_DIR}/packaging/stage.stamp")
add_custom_command(OUTPUT "${qor_stage_stamp}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${QOR_WINDOWS_STAGE}"
    COMMAND "${CMAKE_COMMAND}" -E copy_directory "${qor_windows_vst3_bundle}" "${QOR_WINDOWS_STAGE}/QOR-NARVE.vst3"
    COMMAND "${CMAKE_STRIP}" --strip-unneeded "${qor_stage_module_dir}/QOR-NARVE.vst3"
    COMMAND "${CMAKE_STRIP}" --strip-unneeded -o "${QOR_WINDOWS_STAGED_PROGRAM}" "$<TARGET_FILE:QorNarve_Standalone>"
    COMMAND "${CMAKE_COMMAND}" -E copy "${QOR_WINDOWS_LICENSE}" "${QOR_WINDOWS_STAGE}/"
    COMMAND "${CMAKE_COMMAND}" -E touch "${qor_stage_stamp}"
    DEPENDS QorNarve_VST3 QorNarve_Standalone "${QOR_WINDOWS_LICENSE}"
    VERBATIM)

# The installer's version resource matches the deliverables' (1.0.0 and 1.0.0.0).
add_custom_command(OUTPUT "${QOR_WINDOWS_INSTALLER}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${QOR_WINDOWS_PACKAGES_DIR}"
    COMMAND "${QOR_MAKENSIS}" -V2 -NOCD
        "-DVERSION=${PROJECT_VERSION}"
        "-DVERSION_NUMBERS=${PROJECT_VERSION}.0"
        "-DVST3_BUNDLE=${QOR_WINDOWS_STAGE}/QOR-NARVE.vst3"
        "-DSTANDALONE=${QOR_WINDOWS_STAGED_PROGRAM}"
        "-DLICENSE_FILE=${QOR_WINDOWS_LICENSE}"
        "-DICON_FILE=${qor_windows_icon}"
        "-DOUTFILE=${QOR_WINDOWS_INSTALLER}"
        "${qor_windows_nsi}"
    DEPENDS "${qor_stage_stamp}" "${qor_windows_nsi}" "${qor_windows_icon}"
    VERBATIM)

add_custom_command(OUTPUT "${QOR_WINDOWS_PORTABLE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${QOR_WINDOWS_PACKAGES_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${QOR_WINDOWS_PORTABLE}"
    COMMAND "${CMAKE_COMMAND}" -E chdir "${CMAKE_CURRENT_BINARY_DIR}/packaging"
        "${CMAKE_COMMAND}" -E tar cf "${QOR_WINDOWS_PORTABLE}" --format=zip "${QOR_WINDOWS_PACKAGE_NAME}"
    DEPENDS "${qor_stage_stamp}"
    VERBATIM)

if(QOR_MAKENSIS)
    add_custom_target(qor_windows_packages ALL DEPENDS "${QOR_WINDOWS_INSTALLER}" "${QOR_WINDOWS_PORTABLE}")
else()
    message(STATUS "makensis not found (Debian package nsis): no Windows installer, only the portable zip")
    add_custom_target(qor_windows_packages ALL DEPENDS "${QOR_WINDOWS_PORTABLE}")
endif()
