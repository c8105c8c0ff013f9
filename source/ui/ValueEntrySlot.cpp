#include "ui/ValueEntrySlot.h"

namespace qor::qor_default
{
ValueEntrySlot::ValueEntrySlot (juce::Component& ownerComponent, juce::RangedAudioParameter& p)
    : owner (ownerComponent)
    , parameter (p)
{
}

ValueEntrySlot::~ValueEntrySlot() = default;

void ValueEntrySlot::open (juce::Rectangle<int> area)
{
    if (entry == nullptr)
    {
        entry = std::make_unique<ValueEntry> (parameter);
        entry->onClose = [this] { releaseLater(); };
        owner.addChildComponent (*entry);
    }

    entry->open (area);
}

void ValueEntrySlot::releaseLater()
{
    // The field closes inside its own key and focus handling, so it goes once that is over;
    // the owner, and with it this slot, may be gone by then.
    juce::MessageManager::callAsync (
        [this, alive = juce::Component::SafePointer<juce::Component> (&owner)]
        {
            if (alive != nullptr && entry != nullptr && ! entry->isOpen())
                entry.reset();
        });
}
} // namespace qor::qor_default
