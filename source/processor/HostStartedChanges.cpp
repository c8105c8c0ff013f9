/*
 * Keeps a view for each listener the maker recognises and takes those listeners off the processor
 * while a host-started change runs. The lock is held within begin and end but not between them;
 * depth carries the state across.
 */
#include "processor/HostStartedChanges.h"

#include <algorithm>
#include <atomic>

namespace qor
{
namespace
{
    std::atomic<HostValueViewMaker> viewMaker { nullptr };
} // namespace

void setHostValueViewMaker (HostValueViewMaker maker) noexcept { viewMaker = maker; }

HostStartedChanges::HostStartedChanges (juce::AudioProcessor& p)
    : processor (p)
{
}

void HostStartedChanges::listenerAdded (juce::AudioProcessorListener& listener)
{
    // Loaded once, so the pointer tested is the one called.
    const auto maker = viewMaker.load();

    if (maker == nullptr)
        return;

    if (auto view = maker (listener, processor))
    {
        const std::lock_guard<std::recursive_mutex> guard (lock);
        views.push_back ({ &listener, std::move (view) });
    }
}

void HostStartedChanges::listenerRemoved (juce::AudioProcessorListener& listener)
{
    const std::lock_guard<std::recursive_mutex> guard (lock);
    views.erase (std::remove_if (views.begin(), views.end(),
                                 [&listener] (const ClientView& v) { return v.listener == &listener; }),
                 views.end());
}

// The base class's own operations, called past the processor's overrides, which would
// otherwise forget the view.
void HostStartedChanges::begin()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);

    // Only the outermost change detaches the listeners; nested ones just raise the depth.
    if (depth++ == 0)
        for (auto& v : views)
            processor.juce::AudioProcessor::removeListener (v.listener);
}

void HostStartedChanges::end()
{
    const std::lock_guard<std::recursive_mutex> guard (lock);

    if (--depth != 0)
        return;

    for (auto& v : views)
        processor.juce::AudioProcessor::addListener (v.listener);

    // Reloading starts after all these listeners are back, so a change made during a reload can
    // reach them.
    for (auto& v : views)
        v.view->reload();
}
} // namespace qor
