target_sources(qor_narve_sources INTERFACE
    ${QOR_SOURCE_DIR}/processor/EngineRunner.cpp
    ${QOR_SOURCE_DIR}/processor/FactoryPresets.cpp
    ${QOR_SOURCE_DIR}/processor/HostStartedChanges.cpp
    ${QOR_SOURCE_DIR}/processor/NarveProcessor.cpp
    ${QOR_SOURCE_DIR}/processor/ParameterLayout.cpp
    ${QOR_SOURCE_DIR}/processor/PresetBank.cpp
    ${QOR_SOURCE_DIR}/processor/PresetName.cpp
    ${QOR_SOURCE_DIR}/processor/RestoreAfterProgram.cpp
    ${QOR_SOURCE_DIR}/processor/SavedState.cpp
    ${QOR_SOURCE_DIR}/processor/StoredValue.cpp
    ${QOR_SOURCE_DIR}/processor/TypedUnit.cpp
    ${QOR_SOURCE_DIR}/processor/UntrustedXml.cpp
    ${QOR_SOURCE_DIR}/processor/ValueParse.cpp
    ${QOR_SOURCE_DIR}/processor/ValueText.cpp)
