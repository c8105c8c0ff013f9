/*
 * Finds which side's name moved by comparing each with the last one both agreed on, the shadow
 * bank's first.
 */
#include "editor/lv2/PresetNameLink.h"

#include "processor/PresetBank.h"

namespace qor::lv2
{
// agreed is initialised by calling readPluginName, so it must stay declared after it.
PresetNameLink::PresetNameLink (PresetBank& bank, ReadName read, WriteName write)
    : shadowBank (bank)
    , readPluginName (std::move (read))
    , writePluginName (std::move (write))
    , agreed (readPluginName())
{
    shadowBank.setCurrentPresetName (agreed);
}

void PresetNameLink::poll()
{
    const auto shown = shadowBank.getCurrentPresetName();

    if (shown != agreed)
    {
        agreed = shown;
        writePluginName (shown);
        // With A agreed, B shown and C saved, B is written and C never read.
        return;
    }

    const auto saved = readPluginName();

    if (saved != agreed)
    {
        agreed = saved;
        shadowBank.setCurrentPresetName (saved);
    }
}
} // namespace qor::lv2
