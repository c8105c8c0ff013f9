# The plug-in in all its formats, built from the shared sources.

juce_add_plugin(QorNarve
    PRODUCT_NAME "QOR-NARVE"
    COMPANY_NAME "KORVI"
    COMPANY_WEBSITE ""
    COMPANY_EMAIL ""
    VERSION 1.0.0
    PLUGIN_MANUFACTURER_CODE KRVI
    PLUGIN_CODE QNRV
    FORMATS VST3 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    VST3_CATEGORIES Fx Dynamics)

# The plug-in reads and writes no audio files, so it carries no FLAC codec.
target_compile_definitions(QorNarve PUBLIC JUCE_USE_FLAC=0)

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

# The LV2 plug-in has an entry of its own; Windows has no LV2 deliverable.
if(NOT WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/QorLv2.cmake)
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
