#pragma once

#include "ui/ValueEntry.h"

#include <memory>

namespace qor::qor_default
{
/** A control's typed-value field, made only when a value is to be typed and let go soon
    after it closes. Each of the framework's text fields has the desktop poll the pointer
    ten times a second for as long as it exists, so a panel of closed fields would keep its
    editor waking for nothing. */
class ValueEntrySlot
{
public:
    ValueEntrySlot (juce::Component& owner, juce::RangedAudioParameter& parameter);
    ~ValueEntrySlot();

    /** Opens the field over area of the owner. */
    void open (juce::Rectangle<int> area);
    bool isOpen() const noexcept { return entry != nullptr && entry->isOpen(); }

private:
    void releaseLater();

    juce::Component& owner;
    juce::RangedAudioParameter& parameter;
    std::unique_ptr<ValueEntry> entry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueEntrySlot)
};
} // namespace qor::qor_default
