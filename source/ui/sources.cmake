target_sources(qor_narve_sources INTERFACE
    ${QOR_SOURCE_DIR}/ui/ApplyPalette.cpp
    ${QOR_SOURCE_DIR}/ui/FallbackText.cpp
    ${QOR_SOURCE_DIR}/ui/FontMetrics.cpp
    ${QOR_SOURCE_DIR}/ui/Fonts.cpp
    ${QOR_SOURCE_DIR}/ui/GlyphCoverage.cpp
    ${QOR_SOURCE_DIR}/ui/IconButton.cpp
    ${QOR_SOURCE_DIR}/ui/Knob.cpp
    ${QOR_SOURCE_DIR}/ui/KnobFace.cpp
    ${QOR_SOURCE_DIR}/ui/KnobSlider.cpp
    ${QOR_SOURCE_DIR}/ui/LegibleText.cpp
    ${QOR_SOURCE_DIR}/ui/LookAndFeel.cpp
    ${QOR_SOURCE_DIR}/ui/Palette.cpp
    ${QOR_SOURCE_DIR}/ui/ParameterControl.cpp
    ${QOR_SOURCE_DIR}/ui/ParameterWidget.cpp
    ${QOR_SOURCE_DIR}/ui/Segmented.cpp
    ${QOR_SOURCE_DIR}/ui/SharedGfx.cpp
    ${QOR_SOURCE_DIR}/ui/ThemeToggle.cpp
    ${QOR_SOURCE_DIR}/ui/Toggle.cpp
    ${QOR_SOURCE_DIR}/ui/TrackedText.cpp
    ${QOR_SOURCE_DIR}/ui/ValueEntry.cpp
    ${QOR_SOURCE_DIR}/ui/ValueEntrySlot.cpp)

# Typefaces for the characters Poppins lacks, taken from Debian's font packages
# (scripts/install-deps.sh): DejaVu Sans for symbols and accented letters, Nanum Gothic for
# Korean (Droid Sans Fallback has almost no Hangul), Droid Sans Fallback for Chinese and
# Japanese. JUCE 7 draws them compiled in; JUCE 8 finds them among the system's typefaces
# by itself.
find_file(QOR_FALLBACK_SYMBOLS_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QOR_FALLBACK_CJK_FONT DroidSansFallbackFull.ttf PATHS /usr/share/fonts/truetype/droid
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QOR_FALLBACK_HANGUL_SOURCE_FONT NanumGothic.ttf PATHS /usr/share/fonts/truetype/nanum
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(QOR_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

if(NOT QOR_FALLBACK_SYMBOLS_FONT OR NOT QOR_FALLBACK_CJK_FONT OR NOT QOR_FALLBACK_HANGUL_SOURCE_FONT)
    message(FATAL_ERROR "The fallback typefaces are missing: run scripts/install-deps.sh "
        "(fonts-dejavu-core, fonts-droid-fallback, fonts-nanum).")
endif()

# Only the Hangul of Nanum Gothic is compiled in (1.3 MB instead of 4.7), under a family
# name of its own as its licence asks of a changed font. Made with Debian's fonttools, once
# per build folder and again when the script or the font changes.
function(qor_make_hangul_fallback_face)
    set(script ${CMAKE_CURRENT_SOURCE_DIR}/cmake/subset_font.py)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})

    if(EXISTS ${QOR_FALLBACK_HANGUL_FONT} AND NOT ${script} IS_NEWER_THAN ${QOR_FALLBACK_HANGUL_FONT}
            AND NOT ${QOR_FALLBACK_HANGUL_SOURCE_FONT} IS_NEWER_THAN ${QOR_FALLBACK_HANGUL_FONT})
        return()
    endif()

    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/fonts)
    execute_process(COMMAND ${QOR_FONT_PYTHON} ${script} ${QOR_FALLBACK_HANGUL_SOURCE_FONT}
            ${QOR_FALLBACK_HANGUL_FONT} "QOR Hangul Fallback" "U+1100-11FF,U+3131-318E,U+AC00-D7A3"
        RESULT_VARIABLE result)

    if(NOT result EQUAL 0)
        file(REMOVE ${QOR_FALLBACK_HANGUL_FONT})
        message(FATAL_ERROR "Could not make the Hangul fallback face: run scripts/install-deps.sh "
            "(python3-fonttools).")
    endif()
endfunction()

set(QOR_FALLBACK_HANGUL_FONT ${CMAKE_CURRENT_BINARY_DIR}/fonts/HangulFallback.ttf)

# The embedded typefaces and the logo, reached through "QorBinaryData.h".
set(QOR_BINARY_FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/Poppins_400Regular.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/Poppins_500Medium.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/Poppins_700Bold.ttf
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/logo.png)

if(JUCE_VERSION VERSION_LESS 8)
    qor_make_hangul_fallback_face()
    list(APPEND QOR_BINARY_FILES ${QOR_FALLBACK_SYMBOLS_FONT} ${QOR_FALLBACK_HANGUL_FONT} ${QOR_FALLBACK_CJK_FONT})
    target_compile_definitions(qor_narve_sources INTERFACE QOR_FALLBACK_FACES_COMPILED_IN=1)
    target_sources(qor_narve_sources INTERFACE ${QOR_SOURCE_DIR}/ui/FallbackTypeface.cpp)
endif()

# JUCE writes its list of the files anew at every configure, and the data, and all that
# links it, followed the list's new time stamp. An unchanged list keeps its old one.
set(qor_binary_list_dir ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_qor_narve_binary/JuceLibraryCode)
set(qor_binary_list_kept ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_qor_narve_binary/kept)
if(EXISTS ${qor_binary_list_dir}/input_file_list)
    file(COPY ${qor_binary_list_dir}/input_file_list DESTINATION ${qor_binary_list_kept})
endif()

juce_add_binary_data(qor_narve_binary
    NAMESPACE QorBinaryData
    HEADER_NAME QorBinaryData.h
    SOURCES ${QOR_BINARY_FILES})

if(EXISTS ${qor_binary_list_kept}/input_file_list)
    file(READ ${qor_binary_list_kept}/input_file_list qor_binary_list_before)
    file(READ ${qor_binary_list_dir}/input_file_list qor_binary_list_now)
    if(qor_binary_list_before STREQUAL qor_binary_list_now)
        # file(COPY) keeps the copy's time stamp.
        file(COPY ${qor_binary_list_kept}/input_file_list DESTINATION ${qor_binary_list_dir})
    endif()
endif()

# The generated sources depend only on the file list; make them follow the files too.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_qor_narve_binary/JuceLibraryCode/BinaryData1.cpp
    APPEND DEPENDS ${QOR_BINARY_FILES})

# The plug-in modules are shared libraries.
set_target_properties(qor_narve_binary PROPERTIES POSITION_INDEPENDENT_CODE ON)

target_link_libraries(qor_narve_sources INTERFACE qor_narve_binary)
