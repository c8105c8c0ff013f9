target_sources(qor_narve_sources INTERFACE
    ${QOR_SOURCE_DIR}/editor/EditorFocus.cpp
    ${QOR_SOURCE_DIR}/editor/NarveEditor.cpp
    ${QOR_SOURCE_DIR}/editor/PlatformShell.cpp
    ${QOR_SOURCE_DIR}/editor/PlatformWindow.cpp
    ${QOR_SOURCE_DIR}/editor/PresetBox.cpp
    ${QOR_SOURCE_DIR}/editor/PresetDialog.cpp
    ${QOR_SOURCE_DIR}/editor/PresetFile.cpp
    ${QOR_SOURCE_DIR}/editor/PresetFileDialogs.cpp
    ${QOR_SOURCE_DIR}/editor/PresetLibrary.cpp
    ${QOR_SOURCE_DIR}/editor/PresetMatch.cpp
    ${QOR_SOURCE_DIR}/editor/PresetMenu.cpp
    ${QOR_SOURCE_DIR}/editor/SaveDialog.cpp
    ${QOR_SOURCE_DIR}/editor/ScaledEditor.cpp
    ${QOR_SOURCE_DIR}/editor/UserFiles.cpp
    ${QOR_SOURCE_DIR}/editor/files/BoundedFileRead.cpp
    ${QOR_SOURCE_DIR}/editor/files/FileReplace.cpp
    ${QOR_SOURCE_DIR}/editor/files/StrictUtf8.cpp
    ${QOR_SOURCE_DIR}/editor/lv2/PortBridge.cpp
    ${QOR_SOURCE_DIR}/editor/lv2/PresetNameLink.cpp)

if(WIN32)
    target_link_libraries(qor_narve_sources INTERFACE shell32)
endif()
