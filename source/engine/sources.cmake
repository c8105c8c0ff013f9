target_sources(qor_narve_sources INTERFACE
    ${QOR_SOURCE_DIR}/engine/DynamicsEngine.cpp
    ${QOR_SOURCE_DIR}/engine/GainComputer.cpp
    ${QOR_SOURCE_DIR}/engine/SidechainFilter.cpp)
