#pragma once

#include "engine/ModesAndStyles.h"

#include <string>

namespace qor::test
{
/** A mode's name as the benchmarks and the accuracy check print it, without spaces:
    "COMP+GATE". */
inline std::string compactModeName (int mode)
{
    std::string name;

    for (const char* c = modeTraits (mode).name; *c != '\0'; ++c)
        if (*c != ' ')
            name += *c;

    return name;
}
} // namespace qor::test
