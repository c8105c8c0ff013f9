#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <mutex>
#include <vector>

namespace qor
{
/** A plug-in client's own copy of the parameter values, the one its host reads. */
class HostValueView
{
public:
    virtual ~HostValueView() = default;

    /** On the thread of the host call that made the change: copies every parameter's
        value into the client's copy and asks the host to read them all again. */
    virtual void reload() = 0;
};

/** Makes the view for a processor listener that is a plug-in client reporting to its host,
    or nothing for any other listener. */
using HostValueViewMaker = std::unique_ptr<HostValueView> (*) (juce::AudioProcessorListener&, juce::AudioProcessor&);

/** Set once, before any processor exists, by a plug-in client that keeps its own copy of
    the values (the VST3 one); without it no listener gets a view. */
void setHostValueViewMaker (HostValueViewMaker maker) noexcept;

/** Changes of many parameters that the host started itself (a program it chose, a state
    it restored) reach the host as one request to read every value again, not as edits.

    Reported edit by edit, a host would record them as the user's (automation writing, its
    undo list), and some clients drop them altogether when they come from inside the
    host's own parameter call, leaving the host with the values it had. So while such a
    change runs, the client listeners that have a view are taken off the processor; when
    the outermost change ends they are put back and every view is reloaded, on the thread
    that made the change: that is the host's own thread for these calls (its UI thread,
    for VST3), so a host reading its values as soon as its call returns finds them. The
    framework's message thread is no help here: in a plug-in without an open editor it is
    a thread of the plug-in's own. Never on the audio thread. */
class HostStartedChanges
{
public:
    explicit HostStartedChanges (juce::AudioProcessor& processor);

    /** After the processor's base class added or before it removes a listener. */
    void listenerAdded (juce::AudioProcessorListener& listener);
    void listenerRemoved (juce::AudioProcessorListener& listener);

    /** One change the host started, from construction to destruction; nests. */
    class Scope
    {
    public:
        explicit Scope (HostStartedChanges& c)
            : changes (c)
        {
            changes.begin();
        }

        ~Scope() { changes.end(); }

        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        HostStartedChanges& changes;
    };

private:
    struct ClientView
    {
        juce::AudioProcessorListener* listener;
        std::unique_ptr<HostValueView> view;
    };

    void begin();
    void end();

    juce::AudioProcessor& processor;
    std::recursive_mutex lock; // guards views and depth; a host may call in again while a view reloads
    std::vector<ClientView> views;
    int depth = 0;
};
} // namespace qor
