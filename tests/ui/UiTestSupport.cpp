#include "UiTestSupport.h"

#include "editor/PlatformShell.h"
#include "ui/Palette.h"

#include <cstdlib>

namespace qor::test
{
namespace
{
    juce::File home;

    /** HOME and the XDG folders point at a fresh temporary folder for the whole run, so the
        theme file the widgets write never reaches the real user's Documents. */
    class TemporaryHome : public testing::Environment
    {
    public:
        void SetUp() override
        {
            home = juce::File::createTempFile ("-narve-ui-home");
            ASSERT_TRUE (home.createDirectory());
            const auto path = home.getFullPathName();

            for (const auto& [name, value] : {std::pair<const char*, juce::String>{"HOME", path},
                                              {"XDG_CONFIG_HOME", path + "/.config"},
                                              {"XDG_DATA_HOME", path + "/.local/share"},
                                              {"XDG_CACHE_HOME", path + "/.cache"},
                                              {"XDG_DOCUMENTS_DIR", path + "/Documents"}})
                ::setenv (name, value.toRawUTF8(), 1);

            if (! platform::documentsFolder().isAChildOf (home))
                std::abort();
        }

        void TearDown() override { home.deleteRecursively(); }
    };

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
            ++*requests;
            return false;
        }

        std::shared_ptr<int> requests;
    };

    [[maybe_unused]] auto* const temporaryHomeEnvironment = testing::AddGlobalTestEnvironment (new TemporaryHome);
} // namespace

juce::File temporaryHome() { return home; }

ScopedTheme::ScopedTheme (bool light)
    : previous (lightTheme.load())
{
    lightTheme.store (light);
    accents() = {juce::Colour (0xff4fb8ff), juce::Colour (0xff2effc0)};
}

ScopedTheme::~ScopedTheme() { lightTheme.store (previous); }

void ParameterFixture::automate (const juce::String& id, float value)
{
    auto* parameter = state.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float ParameterFixture::valueOf (const juce::String& id) { return state.getRawParameterValue (id)->load(); }

juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (component.getWidth(), 1), juce::jmax (component.getHeight(), 1),
                       true);
    juce::Graphics g (image);
    g.fillAll (palette().background);
    component.paintEntireComponent (g, true);
    return image;
}

juce::MouseEvent releaseAt (juce::Component& component, juce::Point<float> position, juce::Point<float> pressedAt)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component,
                             now, pressedAt, now, 1, position != pressedAt);
}

int channelDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

RepaintCounter::RepaintCounter (juce::Component& component)
    : owner (component)
{
    owner.setVisible (true);
    owner.setCachedComponentImage (new CountingImage (requests));
    *requests = 0;
}

RepaintCounter::~RepaintCounter() { owner.setCachedComponentImage (nullptr); }
} // namespace qor::test
