target_sources(qor_narve_sources INTERFACE
    ${QOR_SOURCE_DIR}/ui/ApplyPalette.cpp
    ${QOR_SOURCE_DIR}/ui/FontMetrics.cpp
    ${QOR_SOURCE_DIR}/ui/Fonts.cpp
    ${QOR_SOURCE_DIR}/ui/IconButton.cpp
    ${QOR_SOURCE_DIR}/ui/Knob.cpp
    ${QOR_SOURCE_DIR}/ui/KnobFace.cpp
    ${QOR_SOURCE_DIR}/ui/LookAndFeel.cpp
    ${QOR_SOURCE_DIR}/ui/Palette.cpp
    ${QOR_SOURCE_DIR}/ui/Segmented.cpp
    ${QOR_SOURCE_DIR}/ui/SharedGfx.cpp
    ${QOR_SOURCE_DIR}/ui/ThemeToggle.cpp
    ${QOR_SOURCE_DIR}/ui/Toggle.cpp
    ${QOR_SOURCE_DIR}/ui/TrackedText.cpp)

# The embedded typefaces and the logo, reached through "QorBinaryData.h".
set(QOR_BINARY_FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/Poppins_400Regular.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/Poppins_500Medium.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/Poppins_700Bold.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/logo.png)

juce_add_binary_data(qor_narve_binary
    NAMESPACE QorBinaryData
    HEADER_NAME QorBinaryData.h
    SOURCES ${QOR_BINARY_FILES})

# The generated sources depend only on the file list; make them follow the files too.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_qor_narve_binary/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${QOR_BINARY_FILES})

# The plug-in modules are shared libraries.
set_target_properties(qor_narve_binary PROPERTIES POSITION_INDEPENDENT_CODE ON)

target_link_libraries(qor_narve_sources INTERFACE qor_narve_binary)
