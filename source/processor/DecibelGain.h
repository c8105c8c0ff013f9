#pragma once

#include "engine/ExactlyEqual.h"

#include <cmath>

namespace qor
{
/** 10^(dB / 20), worked out again only when the value in dB changes: a host block then
    pays for the power only when the setting has moved, which counts with short blocks.
    The gain is the one the power gives for that value. */
class DecibelGain
{
public:
    float operator() (float db) noexcept
    {
        if (! exactlyEqual (db, lastDb))
        {
            lastDb = db;
            gain = std::pow (10.0f, db / 20.0f);
        }

        return gain;
    }

private:
    float lastDb = 0.0f;
    float gain = 1.0f; // 10^0 exactly
};
} // namespace qor
