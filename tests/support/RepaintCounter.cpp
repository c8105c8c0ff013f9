/*
 * Sits in the component's cached-image slot, where JUCE asks before it passes a repaint on, and
 * counts those questions in an int shared with the counter.
 */
#include "RepaintCounter.h"

namespace qor::test
{
namespace
{
    /** Answers every repaint request by counting it and stopping it there. */
    class CountingImage : public juce::CachedComponentImage
    {
    public:
        explicit CountingImage (std::shared_ptr<int> counter)
            : requests (std::move (counter))
        {
        }

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return count(); }
        bool invalidate (const juce::Rectangle<int>&) override { return count(); }
        void releaseResources() override {}

    private:
        bool count()
        {
            // False tells JUCE to go no further, so neither the parent nor the window hears of the
            // repaint.
            ++*requests;
            return false;
        }

        std::shared_ptr<int> requests;
    };
} // namespace

RepaintCounter::RepaintCounter (juce::Component& component)
    : owner (component)
{
    owner.setVisible (true);
    // Installing the image itself asks for a repaint, hence the reset to zero after it.
    owner.setCachedComponentImage (new CountingImage (requests));
    *requests = 0;
}

RepaintCounter::~RepaintCounter() { owner.setCachedComponentImage (nullptr); }
} // namespace qor::test
