#include "processor/TypedUnit.h"

#include <optional>

namespace qor
{
namespace
{
    /** A spelling of a unit in lower case; a trailing '*' stands for any letters after it.
        Units no parameter is typed in are listed as Unit::none, so every parameter refuses them. */
    struct Spelling
    {
        const char* word;
        Unit unit;
    };

    // clang-format off
    constexpr Spelling spellings[] = {
        { "db*", Unit::decibels },
        { "ms*", Unit::milliseconds }, { "milli*", Unit::milliseconds },
        { "per*", Unit::percent }, { "pct", Unit::percent },
        // seconds, microseconds and hertz
        { "s", Unit::none }, { "sec*", Unit::none }, { "us", Unit::none }, { "micro*", Unit::none },
        { "hz", Unit::none }, { "khz", Unit::none }, { "mhz", Unit::none }, { "hertz", Unit::none },
        { "kilohertz", Unit::none },
    };
    // clang-format on

    const char* symbolOf (Unit unit)
    {
        switch (unit)
        {
            case Unit::decibels:
                return "dB";
            case Unit::ratio:
                return ":1";
            case Unit::milliseconds:
                return "ms";
            case Unit::percent:
                return "%";
            case Unit::none:
                break;
        }

        return "";
    }

    bool isAsciiWord (const juce::String& text)
    {
        for (auto cursor = text.getCharPointer(); ! cursor.isEmpty(); ++cursor)
            if (const auto c = *cursor; ! ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
                return false;

        return text.isNotEmpty();
    }

    bool spells (const juce::String& lowerCaseWord, const juce::String& spelling)
    {
        if (spelling.endsWithChar ('*'))
            return lowerCaseWord.startsWith (spelling.dropLastCharacters (1));

        return lowerCaseWord == spelling;
    }

    /** The unit a word of letters names; empty for a word that names none known here. */
    std::optional<Unit> unitNamedBy (const juce::String& word)
    {
        const auto lowerCase = word.toLowerCase();

        for (const auto& spelling : spellings)
            if (spells (lowerCase, spelling.word))
                return spelling.unit;

        return std::nullopt;
    }
} // namespace

bool acceptsUnit (const juce::String& typedUnit, Unit unit)
{
    if (typedUnit.isEmpty())
        return true;

    if (unit == Unit::none)
        return false;

    if (typedUnit.equalsIgnoreCase (symbolOf (unit)))
        return true;

    if (! isAsciiWord (typedUnit))
        return false;

    const auto named = unitNamedBy (typedUnit);
    return ! named.has_value() || *named == unit;
}
} // namespace qor
