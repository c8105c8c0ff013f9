# The plug-in in all its formats, built from the shared sources.

set(QOR_LV2_URI "https://korvi.audio/plugins/qor-narve")

# Windows has no LV2 deliverable.
if(WIN32)
    set(QOR_PLUGIN_FORMATS VST3 Standalone)
else()
    set(QOR_PLUGIN_FORMATS VST3 Standalone LV2)
endif()

juce_add_plugin(QorNarve
    PRODUCT_NAME "QOR-NARVE"
    COMPANY_NAME "KORVI"
    COMPANY_WEBSITE ""
    COMPANY_EMAIL ""
    VERSION 1.0.0
    PLUGIN_MANUFACTURER_CODE KRVI
    PLUGIN_CODE QNRV
    FORMATS ${QOR_PLUGIN_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Fx Dynamics
    LV2URI "${QOR_LV2_URI}"
    LV2_SHARED_LIBRARY_NAME QOR-NARVE)

# The plug-in reads and writes no audio files, so it carries no FLAC codec.
target_compile_definitions(QorNarve PUBLIC
    JucePlugin_LV2URI="${QOR_LV2_URI}"
    JUCE_USE_FLAC=0)

target_link_libraries(QorNarve
    PRIVATE
        qor_narve_sources
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

target_sources(QorNarve PRIVATE ${QOR_SOURCE_DIR}/processor/PluginEntry.cpp)

# The standalone program checks its own settings file before the framework reads it.
# The VST3 client's own copy of the values, refreshed after changes the host started.
target_sources(QorNarve_VST3 PRIVATE ${QOR_SOURCE_DIR}/processor/Vst3HostValueView.cpp)
target_include_directories(QorNarve_VST3 PRIVATE ${QOR_SOURCE_DIR})
target_link_libraries(QorNarve_VST3 PRIVATE juce::juce_vst3_headers)

if(TARGET QorNarve_Standalone)
    target_sources(QorNarve_Standalone PRIVATE ${QOR_SOURCE_DIR}/editor/StandaloneSettingsGuard.cpp)
    target_include_directories(QorNarve_Standalone PRIVATE ${QOR_SOURCE_DIR})
endif()

# JUCE's LV2 description writer gets choice values and optional sidechain ports wrong
# (see the script). Post-build steps run in the order they are added, so this one runs
# after the juce_lv2_helper step that juce_add_plugin added above.
if(TARGET QorNarve_LV2)
    set(QOR_FIX_LV2_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/FixLv2Description.cmake")
    # What hosts show beside the name: the class, the licence, the homepage, each
    # parameter's unit (LV2 units vocabulary, as the parameter table gives them through
    # tools/lv2units) and the sidechain's port names.
    add_custom_command(TARGET QorNarve_LV2 POST_BUILD
        COMMAND "${CMAKE_COMMAND}" "-DDSP_TTL=$<TARGET_FILE_DIR:QorNarve_LV2>/dsp.ttl"
            "-DLV2_CLASS=lv2:CompressorPlugin"
            "-DLV2_LICENSE=https://spdx.org/licenses/GPL-3.0-or-later"
            "-DLV2_HOMEPAGE=https://korvi.audio"
            "-DLV2_UNITS_PROGRAM=$<TARGET_FILE:qor-narve-lv2-units>"
            "-DLV2_SIDECHAIN_NAME=Sidechain"
            -P "${QOR_FIX_LV2_SCRIPT}"
        VERBATIM)
    # A changed script relinks the bundle, which writes and fixes the description anew.
    set_property(TARGET QorNarve_LV2 APPEND PROPERTY LINK_DEPENDS "${QOR_FIX_LV2_SCRIPT}")
    add_dependencies(QorNarve_LV2 qor-narve-lv2-units)
endif()

# One Windows version resource for both deliverables. JUCE's generated one goes only
# into the standalone program and leaves the numeric product version at 0.0.0.0.
if(WIN32)
    get_target_property(QOR_RC_COMPANY QorNarve JUCE_COMPANY_NAME)
    get_target_property(QOR_RC_PRODUCT QorNarve JUCE_PRODUCT_NAME)
    get_target_property(QOR_RC_VERSION QorNarve JUCE_VERSION)
    string(REPLACE "." "," QOR_RC_VERSION_NUMBERS "${QOR_RC_VERSION},0")
    set(QOR_VERSION_RC "${CMAKE_CURRENT_BINARY_DIR}/QorNarveVersion.rc")
    file(CONFIGURE OUTPUT "${QOR_VERSION_RC}" @ONLY CONTENT [[
#include <windows.h>

VS_VERSION_INFO VERSIONINFO
FILEVERSION     @QOR_RC_VERSION_NUMBERS@
PRODUCTVERSION  @QOR_RC_VERSION_NUMBERS@
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904E4"
    BEGIN
      VALUE "CompanyName",     "@QOR_RC_COMPANY@\0"
      VALUE "FileDescription", "@QOR_RC_PRODUCT@\0"
      VALUE "FileVersion",     "@QOR_RC_VERSION@\0"
      VALUE "ProductName",     "@QOR_RC_PRODUCT@\0"
      VALUE "ProductVersion",  "@QOR_RC_VERSION@\0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1252
  END
END
]])
    get_target_property(QOR_JUCE_GENERATED_CODE QorNarve JUCE_GENERATED_SOURCES_DIRECTORY)
    set_source_files_properties("${QOR_JUCE_GENERATED_CODE}/resources.rc" PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(QorNarve_Standalone PRIVATE "${QOR_VERSION_RC}")
    target_sources(QorNarve_VST3 PRIVATE "${QOR_VERSION_RC}")
endif()
