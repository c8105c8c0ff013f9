// Prints the normalised value, as a VST3 host holds it, of each "id=value" argument
// given in the parameter's own units: normalised_values threshold=-10 ratio=2
// Used by the Ardour session test to compare Ardour's controls with the plug-in's state.

#include "processor/NarveProcessor.h"

#include <cstdio>

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    NarveProcessor processor;
    int failures = 0;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);
        const auto id = argument.upToFirstOccurrenceOf ("=", false, false);
        auto* parameter = processor.getParameterTree().getParameter (id);

        if (parameter == nullptr || ! argument.contains ("="))
        {
            std::fprintf (stderr, "normalised_values: no parameter in '%s'\n", argv[i]);
            ++failures;
            continue;
        }

        const auto value = argument.fromFirstOccurrenceOf ("=", false, false).getFloatValue();
        std::printf ("%s=%.6f\n", id.toRawUTF8(), static_cast<double> (parameter->convertTo0to1 (value)));
    }

    return failures == 0 ? 0 : 1;
}
