#pragma once

#include "engine/ModesAndStyles.h"

namespace qor
{
/** The sixteen parameter values in engine units, copied into the engine once per
    host block and handed to the transfer display. Defaults are the parameter defaults. */
struct EngineSettings
{
    int mode = 0;                   // 0 COMP, 1 GATE, 2 COMP + GATE
    int style = 0;                  // 0 CLEAN, 1 PUNCH, 2 OPTO
    float thresholdDb = -18.0f;     // dB
    float ratio = 4.0f;             // x : 1
    float attackMs = 5.0f;          // ms
    float releaseMs = 80.0f;        // ms
    float kneeDb = 6.0f;            // dB, full knee width
    float makeupDb = 0.0f;          // dB
    bool autoRelease = true;        // program-dependent release
    float gateThresholdDb = -52.0f; // dB
    float gateRangeDb = 30.0f;      // dB of attenuation, positive
    float gateHoldMs = 60.0f;       // ms
    bool sidechainHpf = true;       // 120 Hz high-pass in the detector path
    bool externalSidechain = false; // detector fed from the sidechain bus
    float mix = 1.0f;               // wet proportion 0 ... 1
    float outputDb = 0.0f;          // dB
};
} // namespace qor
