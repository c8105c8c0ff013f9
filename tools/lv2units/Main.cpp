// qor-narve-lv2-units: prints the unit of every parameter that has one in the LV2 units
// vocabulary, as "id=unit,id=unit", for the fix-up of the LV2 description at build time.

#include "processor/ParameterTable.h"

#include <cstring>
#include <iostream>

namespace
{
/** The LV2 unit of a value text's unit; null for one the vocabulary lacks (":1") and for
    choices and switches, which have none. */
const char* lv2UnitOf (const char* unit)
{
    struct Unit
    {
        const char* shown;
        const char* lv2;
    };

    constexpr Unit vocabulary[] = { { "dB", "db" }, { "ms", "ms" }, { "%", "pc" } };

    for (const auto& entry : vocabulary)
        if (std::strcmp (entry.shown, unit) == 0)
            return entry.lv2;

    return nullptr;
}
} // namespace

int main()
{
    const char* separator = "";

    for (const auto& entry : qor::parameterRows::table)
    {
        if (const auto* unit = lv2UnitOf (entry.unit))
        {
            std::cout << separator << entry.id << "=" << unit;
            separator = ",";
        }
    }

    std::cout << "\n";
    return 0;
}
