# The LV2 plug-in: our own entry on the LV2 headers (lv2-dev), not the framework's
# client. One shared object holds the plug-in and its editor; the bundle's description,
# its factory presets and the editor's description are written at build time from the
# parameter table by qor-narve-lv2-bundle (tools/lv2bundle).

find_path(QOR_LV2_INCLUDE_DIR lv2/core/lv2.h REQUIRED)

set(QOR_LV2_BUNDLE_DIR "$<GENEX_EVAL:$<TARGET_PROPERTY:QorNarve,LIBRARY_OUTPUT_DIRECTORY>>/LV2/QOR-NARVE.lv2")

# The plug-in's side, which the tests build against the shared code too.
set(QOR_LV2_PLUGIN_SOURCES
    ${QOR_SOURCE_DIR}/processor/lv2/InlineDisplay.cpp
    ${QOR_SOURCE_DIR}/processor/lv2/LegacyState.cpp
    ${QOR_SOURCE_DIR}/processor/lv2/Lv2Instance.cpp
    ${QOR_SOURCE_DIR}/processor/lv2/MeterHold.cpp
    ${QOR_SOURCE_DIR}/processor/lv2/PortFollower.cpp)

add_library(QorNarve_LV2 MODULE
    ${QOR_LV2_PLUGIN_SOURCES}
    ${QOR_SOURCE_DIR}/processor/lv2/Lv2Entry.cpp
    ${QOR_SOURCE_DIR}/editor/lv2/Lv2UiEntry.cpp)
include(${QOR_SOURCE_DIR}/editor/lv2/sources.cmake OPTIONAL)
# The entry sees the framework's module headers with the settings the shared code was
# compiled with, as the framework's own plug-in wrappers do.
target_include_directories(QorNarve_LV2 PRIVATE ${QOR_SOURCE_DIR} ${QOR_LV2_INCLUDE_DIR}
    $<TARGET_PROPERTY:QorNarve,INCLUDE_DIRECTORIES>)
target_compile_definitions(QorNarve_LV2 PRIVATE $<TARGET_PROPERTY:QorNarve,COMPILE_DEFINITIONS>)
target_link_libraries(QorNarve_LV2 PRIVATE QorNarve)
set_target_properties(QorNarve_LV2 PROPERTIES
    OUTPUT_NAME QOR-NARVE
    PREFIX lib
    LIBRARY_OUTPUT_DIRECTORY "${QOR_LV2_BUNDLE_DIR}"
    JUCE_PLUGIN_ARTEFACT_FILE "${QOR_LV2_BUNDLE_DIR}"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
# Nothing but the two descriptor functions is exported: a host process holds many
# plug-ins, and none may bind to our copies of the framework's or the library's code.
set(QOR_LV2_EXPORTS "${CMAKE_CURRENT_BINARY_DIR}/QorNarveLv2.exports")
file(WRITE "${QOR_LV2_EXPORTS}" "{\n  global: lv2_descriptor; lv2ui_descriptor;\n  local: *;\n};\n")
target_link_options(QorNarve_LV2 PRIVATE -Wl,--no-undefined "-Wl,--version-script=${QOR_LV2_EXPORTS}")
set_property(TARGET QorNarve_LV2 APPEND PROPERTY LINK_DEPENDS "${QOR_LV2_EXPORTS}")

add_custom_command(TARGET QorNarve_LV2 POST_BUILD
    COMMAND qor-narve-lv2-bundle "$<TARGET_FILE_DIR:QorNarve_LV2>" "$<TARGET_FILE_NAME:QorNarve_LV2>"
    VERBATIM)
add_dependencies(QorNarve_LV2 qor-narve-lv2-bundle)
# A changed description writer relinks the plug-in, which writes the descriptions anew.
set_property(TARGET QorNarve_LV2 APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:qor-narve-lv2-bundle>)
