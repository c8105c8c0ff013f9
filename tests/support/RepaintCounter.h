#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qor::test
{
/** Counts the repaint requests of a component, which it makes visible. While it counts, the
    component paints nothing of its own. */
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& component);
    ~RepaintCounter();

    int count() const noexcept { return *requests; }

private:
    juce::Component& owner;
    std::shared_ptr<int> requests = std::make_shared<int> (0);
};
} // namespace qor::test
