// Linked into the VST3 plug-in only. The framework's VST3 client keeps its own copy of
// every parameter's normalised value in its edit controller; that copy is what hosts read
// (getParamNormalized), also after they are asked to read the values again. Changes the
// host started itself reach that copy through here.

#include <juce_core/system/juce_CompilerWarnings.h>
#include <juce_core/system/juce_TargetPlatform.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

#include "processor/HostStartedChanges.h"

namespace
{
namespace Vst = Steinberg::Vst;

/** The identifier the client gives a parameter: the hash of its ID, kept positive. */
Vst::ParamID vst3IdOf (const juce::AudioProcessorParameter& parameter)
{
    const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter);
    const auto hash = withId != nullptr ? static_cast<Vst::ParamID> (withId->getParameterID().hashCode()) : 0u;
    return hash & 0x7fffffffu;
}

/** Ardour holds its processing lock while it sets the program parameter, and takes it
    again when asked to read the values: there the request waits for the message loop. */
bool hostLocksAroundProgramChanges()
{
    return juce::File::getSpecialLocation (juce::File::hostApplicationPath)
        .getFullPathName()
        .containsIgnoreCase ("ardour");
}

class Vst3HostValueView
    : public qor::HostValueView
    , private juce::AsyncUpdater
{
public:
    Vst3HostValueView (Vst::EditController& c, juce::AudioProcessor& p)
        : controller (c)
        , processor (p)
    {
    }

    ~Vst3HostValueView() override { cancelPendingUpdate(); }

    void reload() override
    {
        // The client passes a value that the processor's parameter already holds on to
        // nothing, so these only set the copy.
        for (const auto* parameter : processor.getParameters())
        {
            const auto id = vst3IdOf (*parameter);

            if (controller.getParameterObject (id) != nullptr)
                controller.setParamNormalized (id, parameter->getValue());
        }

        reloadProgram();

        // At once, inside the host's own call, so that a host reading its values as soon
        // as the call returns (JUCE's, when it saves a state) finds them.
        if (postsRequests)
            triggerAsyncUpdate();
        else
            askHostToReadValues();
    }

private:
    void handleAsyncUpdate() override { askHostToReadValues(); }

    void askHostToReadValues()
    {
        if (auto* handler = controller.getComponentHandler())
            handler->restartComponent (Vst::kParamValuesChanged);
    }

    /** The program parameter follows the program the processor reports, as the client
        sets it after a restored state; setting it to that program changes nothing else. */
    void reloadProgram()
    {
        const auto programs = processor.getNumPrograms();

        if (programs < 2)
            return;

        for (Steinberg::int32 i = 0; i < controller.getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};

            if (controller.getParameterInfo (i, info) == Steinberg::kResultOk
                && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            {
                const auto program = juce::jlimit (0, programs - 1, processor.getCurrentProgram());
                controller.setParamNormalized (info.id, static_cast<double> (program) / (programs - 1));
            }
        }
    }

    Vst::EditController& controller;
    juce::AudioProcessor& processor;
    const bool postsRequests = hostLocksAroundProgramChanges();
};

std::unique_ptr<qor::HostValueView> makeVst3View (juce::AudioProcessorListener& listener,
                                                  juce::AudioProcessor& processor)
{
    if (auto* controller = dynamic_cast<Vst::EditController*> (&listener))
        return std::make_unique<Vst3HostValueView> (*controller, processor);

    return nullptr;
}

// Registered when the module loads, before the client makes any processor.
struct Registration
{
    Registration() { qor::setHostValueViewMaker (&makeVst3View); }
};

const Registration registration;
} // namespace
