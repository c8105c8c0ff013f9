#pragma once

namespace qor::ParameterIds
{
// The sixteen parameter identifiers, in layout order.
inline constexpr const char* mode = "mode";
inline constexpr const char* style = "style";
inline constexpr const char* threshold = "threshold";
inline constexpr const char* ratio = "ratio";
inline constexpr const char* attack = "attack";
inline constexpr const char* release = "release";
inline constexpr const char* knee = "knee";
inline constexpr const char* makeup = "makeup";
inline constexpr const char* autoRelease = "autorel";
inline constexpr const char* gateThreshold = "gatethr";
inline constexpr const char* gateRange = "gaterange";
inline constexpr const char* gateHold = "gatehold";
inline constexpr const char* sidechainHpf = "schpf";
inline constexpr const char* externalSidechain = "extsc";
inline constexpr const char* mix = "mix";
inline constexpr const char* output = "output";

inline constexpr const char* all[] = {
    mode,        style,         threshold, ratio,    attack,       release,           knee, makeup,
    autoRelease, gateThreshold, gateRange, gateHold, sidechainHpf, externalSidechain, mix,  output
};

inline constexpr int count = 16;
} // namespace qor::ParameterIds
