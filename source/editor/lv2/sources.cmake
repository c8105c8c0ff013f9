# The LV2 editor: the descriptor and the parts that deal with the host's window and calls.
# The port bridge and the preset name link are host-independent and live in the shared
# sources (editor/sources.cmake), where the tests reach them.
target_sources(QorNarve_LV2 PRIVATE
    ${QOR_SOURCE_DIR}/editor/lv2/EditorInstance.cpp
    ${QOR_SOURCE_DIR}/editor/lv2/EmbeddedEditor.cpp
    ${QOR_SOURCE_DIR}/editor/lv2/HostDrivenMessages.cpp)
