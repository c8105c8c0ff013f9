#include "ProcessorSetup.h"

#include "ParameterTexts.h"
#include "PresetFiles.h"

#include "processor/ParameterLayout.h"

namespace render
{
namespace
{
    // 1 gives mono and 2 gives stereo, the layouts a host would normally offer for these counts.
    juce::AudioChannelSet channelSetFor (int channels) { return juce::AudioChannelSet::canonicalChannelSet (channels); }
} // namespace

juce::Result configureBuses (NarveProcessor& processor, int mainChannels, int sidechainChannels)
{
    auto layout = processor.getBusesLayout();
    // The first argument selects inputs (true) or outputs (false), the second the bus: 0 is main,
    // 1 the sidechain. getChannelSet returns a reference, so these lines edit the local copy and
    // the processor keeps its layout until setBusesLayout accepts the new one.
    layout.getChannelSet (true, 0) = channelSetFor (mainChannels);
    layout.getChannelSet (false, 0) = channelSetFor (mainChannels);
    layout.getChannelSet (true, 1) =
        sidechainChannels > 0 ? channelSetFor (sidechainChannels) : juce::AudioChannelSet::disabled();

    if (! processor.setBusesLayout (layout))
        return juce::Result::fail ("the processor does not accept " + juce::String (mainChannels)
                                   + " main channel(s) with " + juce::String (sidechainChannels)
                                   + " sidechain channel(s)");

    return juce::Result::ok();
}

juce::Result applyPreset (NarveProcessor& processor, const juce::String& preset)
{
    // A value that counts as a path is settled here, so a missing .qorp file is reported as a file
    // error and is not looked up among the factory presets.
    if (const auto file = presetFileNamedBy (preset))
        return loadPresetFile (processor, *file);

    const int index = processor.getPresetBank().findFactoryPreset (preset);

    // Checked before the program change, so an unknown name leaves the processor as it was.
    if (index < 0)
        return juce::Result::fail ("unknown preset '" + preset + "' (see --list-presets, or give a .qorp file)");

    processor.setCurrentProgram (index);
    return juce::Result::ok();
}

namespace
{
    /** What a parameter reads: a choice's names besides its indices. */
    juce::String acceptedText (const juce::RangedAudioParameter& parameter)
    {
        // The cast yields null for a parameter that is no choice, which then has only its range to
        // show.
        if (const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter))
            return choice->choices.joinIntoString (", ") + " or an index " + rangeText (parameter);

        return rangeText (parameter);
    }

    juce::String assignmentText (const ParameterAssignment& assignment)
    {
        return "--set " + assignment.id + "=" + assignment.text;
    }

    /** The value, or the range end it is when written in the precision --list-params shows
        the ends in (0.1 typed for an end stored as the float nearest 0.1); empty outside. */
    std::optional<double> valueWithinRange (double value, const juce::NormalisableRange<float>& range)
    {
        if (value >= range.start && value <= range.end)
            return value;

        for (const auto end : { range.start, range.end })
            if (shortNumber (value) == shortNumber (end))
                return end;

        return std::nullopt;
    }

    /** The typed value in the parameter's real units, or why it is refused: text that is no
        value of the parameter, or a value outside its range. Only a value that reads as a
        range end is taken as that end; nothing else is clamped. */
    juce::Result readAssignment (const juce::RangedAudioParameter& parameter, const ParameterAssignment& assignment,
                                 float& value)
    {
        const auto name = parameter.getName (64);
        const auto parsed = qor::parseParameterText (parameter, assignment.text);
        const auto& range = parameter.getNormalisableRange();

        if (! parsed.has_value())
            return juce::Result::fail (assignmentText (assignment) + ": '" + assignment.text + "' is no value of "
                                       + name + ", which takes " + acceptedText (parameter) + " (see --list-params)");

        const auto inRange = valueWithinRange (*parsed, range);

        if (! inRange.has_value())
            return juce::Result::fail (assignmentText (assignment) + ": " + shortNumber (*parsed) + " is outside "
                                       + name + "'s range " + rangeText (parameter));

        value = static_cast<float> (*inRange);
        return juce::Result::ok();
    }

    /** A fraction typed for a percentage is almost always meant as one. */
    juce::String percentHint (const juce::RangedAudioParameter& parameter, const ParameterAssignment& assignment,
                              float value)
    {
        // Needs a percent parameter, no % sign in the text and a value strictly between 0 and 1.
        // So 0.5 stays 0.5 % and draws a hint to type 50%, while 0, 1 and "0.5%" draw none.
        if (unitOf (parameter) != "%" || assignment.text.containsChar ('%') || value <= 0.0f || value >= 1.0f)
            return {};

        return assignmentText (assignment) + " is read as " + shortNumber (value) + " %: " + parameter.getName (64)
            + " is in percent, so a fraction of " + shortNumber (value) + " is --set " + assignment.id + "="
            + shortNumber (value * 100.0f) + "%";
    }
} // namespace

juce::Result applyAssignments (NarveProcessor& processor, const std::vector<ParameterAssignment>& assignments,
                               juce::StringArray& warnings)
{
    auto& tree = processor.getParameterTree();

    for (const auto& assignment : assignments)
    {
        auto* parameter = tree.getParameter (assignment.id);

        if (parameter == nullptr)
            return juce::Result::fail ("unknown parameter ID '" + assignment.id + "' (see --list-params)");

        float value = 0.0f;

        // Assignments before the failing one stay in effect, and their warnings stay in the list.
        if (auto result = readAssignment (*parameter, assignment, value); result.failed())
            return result;

        if (const auto hint = percentHint (*parameter, assignment, value); hint.isNotEmpty())
            warnings.add (hint);

        // Reached after a warning too: a hint does not change or block the value. If an ID is
        // given twice, the later value stands.
        qor::PresetBank::setParameterFromPreset (*parameter, value);
    }

    return juce::Result::ok();
}
} // namespace render
