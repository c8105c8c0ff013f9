#pragma once

#include "Lv2Plugin.h"

#include <string>
#include <vector>

namespace qor::bench
{
/** One plug-in of a contender: its URI, an optional preset and the settings on top. */
struct Stage
{
    std::string uri, preset;
    std::vector<Lv2Plugin::Setting> settings;
};

/** What runs as one entry of the comparison: a plug-in, or a peer's gate and compressor
    in series, which then do together what ours does in COMP + GATE. */
struct Contender
{
    std::string label;  // in the rows of the cost table
    std::string column; // short, heading the ratio table's column of a peer
    std::vector<Stage> stages;
    bool ours;
    std::string settingsNote; // what the settings are, in the units of the plug-in's own controls
};

/** Ours in COMP + GATE in each style, then the peers, each set to the same work. */
std::vector<Contender> contenders();
} // namespace qor::bench
