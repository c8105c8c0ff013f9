#pragma once

#include "engine/ExactlyEqual.h"

#include <cmath>

namespace qor
{
/** The gain of a level in dB: 10^(dB / 20). The one conversion of the signal path. */
inline float decibelsToGain (float db) noexcept { return std::pow (10.0f, db / 20.0f); }

/** decibelsToGain, worked out again only when the value in dB changes: a host block then
    pays for the power only when the setting has moved, which counts with short blocks. */
class DecibelGain
{
public:
    float operator() (float db) noexcept
    {
        if (! exactlyEqual (db, lastDb))
        {
            lastDb = db;
            gain = decibelsToGain (db);
        }

        return gain;
    }

private:
    float lastDb = 0.0f;
    float gain = 1.0f; // 10^0 exactly
};
} // namespace qor
