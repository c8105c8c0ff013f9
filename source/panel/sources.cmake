target_sources(qor_narve_sources INTERFACE
    ${QOR_SOURCE_DIR}/panel/CachedLayer.cpp
    ${QOR_SOURCE_DIR}/panel/EditHistory.cpp
    ${QOR_SOURCE_DIR}/panel/Header.cpp
    ${QOR_SOURCE_DIR}/panel/Meter.cpp
    ${QOR_SOURCE_DIR}/panel/MeterBallistics.cpp
    ${QOR_SOURCE_DIR}/panel/NarveContent.cpp
    ${QOR_SOURCE_DIR}/panel/NarveTransfer.cpp
    ${QOR_SOURCE_DIR}/panel/PanelBackdrop.cpp
    ${QOR_SOURCE_DIR}/panel/PanelValueText.cpp
    ${QOR_SOURCE_DIR}/panel/StripMeters.cpp
    ${QOR_SOURCE_DIR}/panel/TransferCurve.cpp
    ${QOR_SOURCE_DIR}/panel/TransferFixedParts.cpp
    ${QOR_SOURCE_DIR}/panel/TransferGateBadge.cpp)
