# The project's sources, listed once. Two targets carry them:
#   qor_narve_sources  INTERFACE library linked by the plug-in, so its SharedCode
#                      compiles them with the plug-in client's settings;
#   qor_narve_core     static library (sources + JUCE modules compiled once) linked
#                      by the tools, the tests and the benchmarks.

set(QOR_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/source")

set(QOR_JUCE_MODULES
    juce::juce_audio_basics
    juce::juce_audio_formats
    juce::juce_audio_processors
    juce::juce_audio_utils
    juce::juce_gui_basics
    juce::juce_gui_extra
)

set(QOR_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_OGGVORBIS=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_DISABLE_JUCE_VERSION_PRINTING=1
    # The standalone program offers JACK beside ALSA on Linux; libjack is opened at
    # run time, so nothing links against it.
    $<$<PLATFORM_ID:Linux>:JUCE_JACK=1>
)

# The framework's headers are system headers to every target that uses them: their
# warnings (GCC 12's -Wdangling-pointer in juce_ListenerList.h, for one) stay out of the
# build's output, while the project's own code keeps every warning.
get_property(qor_juce_targets GLOBAL PROPERTY _juce_module_names)
list(APPEND qor_juce_targets juce_vst3_headers juce_lilv_headers)
foreach(format VST3 LV2 Standalone)
    list(APPEND qor_juce_targets juce_audio_plugin_client_${format})
endforeach()
# The framework's own translation units, which the targets here compile, are built
# without warnings: GCC reports what it finds in inlined framework code at the
# framework's call sites.
foreach(juce_target IN LISTS qor_juce_targets)
    if(TARGET ${juce_target})
        get_target_property(juce_includes ${juce_target} INTERFACE_INCLUDE_DIRECTORIES)
        if(juce_includes)
            set_property(TARGET ${juce_target} APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${juce_includes})
        endif()
        get_target_property(juce_sources ${juce_target} INTERFACE_SOURCES)
        if(juce_sources)
            set_source_files_properties(${juce_sources} PROPERTIES COMPILE_OPTIONS -w)
        endif()
    endif()
endforeach()

add_library(qor_narve_sources INTERFACE)

# Each layer lists its own sources (and any binary data) in its sources.cmake.
foreach(layer engine processor editor panel ui)
    if(EXISTS "${QOR_SOURCE_DIR}/${layer}/sources.cmake")
        include("${QOR_SOURCE_DIR}/${layer}/sources.cmake")
    endif()
endforeach()
target_include_directories(qor_narve_sources INTERFACE ${QOR_SOURCE_DIR})
target_compile_definitions(qor_narve_sources INTERFACE ${QOR_JUCE_DEFINITIONS})
target_link_libraries(qor_narve_sources INTERFACE ${QOR_JUCE_MODULES})

# Debian's JUCE leaves out its bundled zlib, libpng and libjpeg and expects the
# system's; on Windows those are static mingw builds (scripts/windows/build-deps.sh).
if(WIN32)
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    find_package(EXPAT REQUIRED)
    target_link_libraries(qor_narve_sources INTERFACE PNG::PNG JPEG::JPEG ZLIB::ZLIB EXPAT::EXPAT)
    # The static expat's declarations must not ask for DLL imports.
    target_compile_definitions(qor_narve_sources INTERFACE XML_STATIC)
else()
    # Every document from outside (saved state, preset files) is parsed by expat.
    find_package(EXPAT REQUIRED)
    target_link_libraries(qor_narve_sources INTERFACE EXPAT::EXPAT)
endif()

if(NOT WIN32 AND TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    # JUCE links the system's libpng and libjpeg only into its own juce_add_*
    # targets; the tools and tests draw images too.
    target_link_libraries(qor_narve_sources INTERFACE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

# Everything that is not the plug-in links this one: JUCE is compiled once for all
# of them, with plug-in hosting switched on for the host tests.
add_library(qor_narve_core STATIC)
target_link_libraries(qor_narve_core
    PRIVATE
        qor_narve_sources
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)
if(WIN32)
    set(QOR_CORE_LV2_HOSTING) # the Windows test host loads VST3 modules only
else()
    set(QOR_CORE_LV2_HOSTING JUCE_PLUGINHOST_LV2=1)
endif()
target_compile_definitions(qor_narve_core PUBLIC
    JUCE_PLUGINHOST_VST3=1
    ${QOR_CORE_LV2_HOSTING}
    JUCE_STANDALONE_APPLICATION=1)
target_compile_definitions(qor_narve_core INTERFACE
    $<TARGET_PROPERTY:qor_narve_core,COMPILE_DEFINITIONS>)
target_include_directories(qor_narve_core INTERFACE
    $<TARGET_PROPERTY:qor_narve_core,INCLUDE_DIRECTORIES>)
# FLAC is read and written by the renderer. Debian's JUCE carries no FLAC codec of its
# own and expects the system's libFLAC; the Windows builds have no use for it.
if(WIN32)
    target_compile_definitions(qor_narve_core PUBLIC JUCE_USE_FLAC=0)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(QOR_FLAC REQUIRED IMPORTED_TARGET flac)
    target_compile_definitions(qor_narve_core PUBLIC JUCE_USE_FLAC=1 JUCE_INCLUDE_FLAC_CODE=0)
    target_link_libraries(qor_narve_core PUBLIC PkgConfig::QOR_FLAC)

    # The framework's FLAC reader shifts negative samples left, which C++20 defines and
    # every compiler does as meant; the sanitizers would stop every FLAC read there.
    if(QOR_SANITIZE OR QOR_FUZZ)
        set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_formats/juce_audio_formats.cpp"
            TARGET_DIRECTORY qor_narve_core PROPERTIES COMPILE_OPTIONS -fno-sanitize=shift-base)
    endif()
endif()
set_target_properties(qor_narve_core PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    VISIBILITY_INLINES_HIDDEN ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
