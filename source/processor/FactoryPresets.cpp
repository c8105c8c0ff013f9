/*
 * Keeps the factory programs as a compile-time table of plain numbers and turns them, on request,
 * into named lists of parameter identifier and value. makeFactoryPresets walks the rows from top
 * to bottom, and toPreset pairs each field with its identifier and adds the switches that have the
 * same value in every program. The values stay in real units, so the mix of Parallel Punch is 45
 * and not 0.45. Nothing here checks them against the travel in the parameter table, so a new row
 * has to keep inside it.
 */
#include "processor/FactoryPreset.h"

#include "engine/ModesAndStyles.h"
#include "processor/ParameterIds.h"

namespace qor
{
namespace
{
    // Filled by position from the rows below, so the order of the fields is the order of the
    // columns. All but the name are floats: two swapped columns would still compile and give wrong
    // presets.
    struct PresetRow
    {
        const char* name;
        float mode, style, threshold, ratio, attack, release, knee, makeup;
        float gateThreshold, gateRange, gateHold, mix;
    };

    // The mode and style indices as the rows' parameter values.
    constexpr float comp = Mode::comp, gate = Mode::gate, compGate = Mode::compGate;
    constexpr float clean = Style::clean, punch = Style::punch, opto = Style::opto;

    // clang-format off
    constexpr PresetRow rows[] = {
        // name                  mode      style  thr    ratio attack rel   knee makeup gthr  grange ghold mix
        { "Default",             comp,     clean, -18.0f, 4.0f,  5.0f,  80.0f, 6.0f, 0.0f, -52.0f, 30.0f,  60.0f, 100.0f },
        { "Record Safe",         compGate, clean, -14.0f, 4.0f,  3.0f,  60.0f, 6.0f, 2.0f, -55.0f, 25.0f,  80.0f, 100.0f },
        { "Rap Vocal Upfront",   compGate, punch, -20.0f, 5.0f,  8.0f,  70.0f, 4.0f, 5.0f, -50.0f, 30.0f,  60.0f, 100.0f },
        { "Trap Tight",          compGate, clean, -22.0f, 6.0f,  2.0f,  50.0f, 3.0f, 6.0f, -48.0f, 35.0f,  50.0f, 100.0f },
        { "Reggaeton Punch",     compGate, punch, -19.0f, 4.5f, 10.0f,  60.0f, 5.0f, 4.5f, -50.0f, 30.0f,  60.0f, 100.0f },
        { "R&B Smooth",          compGate, opto,  -20.0f, 3.0f, 12.0f, 150.0f, 9.0f, 4.0f, -55.0f, 20.0f,  90.0f, 100.0f },
        { "Pop Polish",          comp,     clean, -18.0f, 3.5f,  6.0f,  90.0f, 8.0f, 3.5f, -52.0f, 30.0f,  60.0f, 100.0f },
        { "Gentle Leveler",      comp,     opto,  -16.0f, 2.0f, 15.0f, 200.0f,12.0f, 2.0f, -52.0f, 30.0f,  60.0f, 100.0f },
        { "Parallel Punch",      comp,     punch, -30.0f, 8.0f, 15.0f,  60.0f, 3.0f, 8.0f, -52.0f, 30.0f,  60.0f,  45.0f },
        { "Backing Vocals Glue", compGate, opto,  -22.0f, 3.0f, 10.0f, 120.0f,10.0f, 3.0f, -50.0f, 25.0f,  70.0f, 100.0f },
        { "Noise Gate Only",     gate,     clean, -18.0f, 4.0f,  5.0f,  80.0f, 6.0f, 0.0f, -50.0f, 40.0f,  60.0f, 100.0f },
        { "Kill The Room",       compGate, clean, -18.0f, 4.0f,  5.0f,  80.0f, 6.0f, 2.0f, -45.0f, 45.0f, 100.0f, 100.0f },
    };
    // clang-format on

    FactoryPreset toPreset (const PresetRow& row)
    {
        namespace id = ParameterIds;
        // Fifteen pairs in parameter order; "output" is never part of a preset, and
        // every factory preset keeps auto release and the sidechain filter on.
        return { row.name,
                 { { id::mode, row.mode },
                   { id::style, row.style },
                   { id::threshold, row.threshold },
                   { id::ratio, row.ratio },
                   { id::attack, row.attack },
                   { id::release, row.release },
                   { id::knee, row.knee },
                   { id::makeup, row.makeup },
                   { id::autoRelease, 1.0f },
                   { id::gateThreshold, row.gateThreshold },
                   { id::gateRange, row.gateRange },
                   { id::gateHold, row.gateHold },
                   { id::sidechainHpf, 1.0f },
                   { id::externalSidechain, 0.0f },
                   { id::mix, row.mix } } };
    }
} // namespace

// Builds a fresh vector with its own strings on each call, which allocates, so it belongs off the
// audio thread.
std::vector<FactoryPreset> makeFactoryPresets()
{
    std::vector<FactoryPreset> presets;
    // The size comes from the table itself, so a row can be added with no number to change here,
    // and the vector need not grow while it is filled.
    presets.reserve (std::size (rows));

    for (const auto& row : rows)
        presets.push_back (toPreset (row));

    return presets;
}
} // namespace qor
