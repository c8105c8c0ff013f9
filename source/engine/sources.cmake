target_sources(qor_narve_sources INTERFACE
    ${QOR_SOURCE_DIR}/engine/Compressor.cpp
    ${QOR_SOURCE_DIR}/engine/DynamicsEngine.cpp
    ${QOR_SOURCE_DIR}/engine/FrontStages.cpp
    ${QOR_SOURCE_DIR}/engine/GainStage.cpp
    ${QOR_SOURCE_DIR}/engine/Gate.cpp
    ${QOR_SOURCE_DIR}/engine/GateThresholdComparison.cpp
    ${QOR_SOURCE_DIR}/engine/FiniteSettings.cpp
    ${QOR_SOURCE_DIR}/engine/SidechainFilter.cpp
    ${QOR_SOURCE_DIR}/engine/StageSetups.cpp)
