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

target_compile_definitions(QorNarve PUBLIC
    JucePlugin_LV2URI="${QOR_LV2_URI}")

target_link_libraries(QorNarve
    PRIVATE
        qor_narve_sources
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

target_sources(QorNarve PRIVATE ${QOR_SOURCE_DIR}/processor/PluginEntry.cpp)
