#pragma once

#include "engine/ExactlyEqual.h"
#include "engine/ModesAndStyles.h"
#include "processor/ValueParse.h"
#include "processor/ValueText.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace qor
{
/** The automatable parameters, in layout order: hosts list them in this order and
    the processor keeps their raw values in it. */
enum class Parameter
{
    mode,
    style,
    threshold,
    ratio,
    attack,
    release,
    knee,
    makeup,
    autoRelease,
    gateThreshold,
    gateRange,
    gateHold,
    sidechainHpf,
    externalSidechain,
    mix,
    output,
    count // not a parameter: the number of them
};

enum class ParameterKind
{
    choice,
    continuous,
    toggle
};

/** The items of a choice parameter, in index order. */
struct ChoiceNames
{
    const char* const* names = nullptr;
    int count = 0;
};

/** The travel of a parameter in its real units: start, end, step, and the value at the
    middle of the normalised travel (noCentre for a linear one). */
struct Travel
{
    static constexpr float noCentre = 0.0f;

    float start = 0.0f, end = 1.0f, step = 1.0f, centre = noCentre;

    constexpr bool isCentred() const noexcept { return ! exactlyEqual (centre, noCentre); }
};

/** Everything a parameter is: how the layout builds it, how it shows and reads its value,
    and what it starts at. Values are in the parameter's real units (a choice's index, a
    switch's 0 or 1). */
struct ParameterRow
{
    using TextFunction = juce::String (*) (float value, int maximumLength);
    using ParseFunction = std::optional<double> (*) (const juce::String& text);

    Parameter parameter = Parameter::count;
    const char* id = "";
    const char* name = "";
    ParameterKind kind = ParameterKind::continuous;
    Travel travel;
    float defaultValue = 0.0f;
    const char* unit = "";         // what the value text ends in; empty for choices and switches
    TextFunction text = nullptr;   // null for choices and switches, which show the framework's texts
    ParseFunction parse = nullptr; // the reverse of text
    ChoiceNames choices;
};

namespace parameterRows
{
    template <size_t count>
    constexpr ChoiceNames choicesOf (const std::array<const char*, count>& names) noexcept
    {
        return { names.data(), static_cast<int> (count) };
    }

    constexpr ParameterRow rowFor (Parameter p, const char* id, const char* name, ParameterKind kind) noexcept
    {
        ParameterRow entry;
        entry.parameter = p;
        entry.id = id;
        entry.name = name;
        entry.kind = kind;
        return entry;
    }

    /** Starts at its first item. */
    constexpr ParameterRow choice (Parameter p, const char* id, const char* name, ChoiceNames names) noexcept
    {
        auto entry = rowFor (p, id, name, ParameterKind::choice);
        entry.travel = { 0.0f, static_cast<float> (names.count - 1), 1.0f };
        entry.choices = names;
        return entry;
    }

    constexpr ParameterRow toggle (Parameter p, const char* id, const char* name, bool on) noexcept
    {
        auto entry = rowFor (p, id, name, ParameterKind::toggle);
        entry.defaultValue = on ? 1.0f : 0.0f;
        return entry;
    }

    constexpr Travel linear (float start, float end, float step) noexcept { return { start, end, step }; }

    constexpr Travel centred (float start, float end, float step, float centre) noexcept
    {
        return { start, end, step, centre };
    }

    /** Takes its texts by reference, so a continuous row cannot lack them (a null test of a
        function's address is no constant expression in every build). */
    constexpr ParameterRow continuous (Parameter p, const char* id, const char* name, Travel travel, float defaultValue,
                                       const char* unit, std::remove_pointer_t<ParameterRow::TextFunction>& text,
                                       std::remove_pointer_t<ParameterRow::ParseFunction>& parse) noexcept
    {
        auto entry = rowFor (p, id, name, ParameterKind::continuous);
        entry.travel = travel;
        entry.defaultValue = defaultValue;
        entry.unit = unit;
        entry.text = text;
        entry.parse = parse;
        return entry;
    }

    using P = Parameter;

    // clang-format off
    inline constexpr ParameterRow table[] = {
        choice (P::mode, "mode", "Mode", choicesOf (modeNames)),
        choice (P::style, "style", "Style", choicesOf (styleNames)),
        continuous (P::threshold, "threshold", "Threshold", linear (-60.0f, 0.0f, 0.1f), -18.0f, "dB", signedDbText, parseDb),
        continuous (P::ratio, "ratio", "Ratio", centred (1.0f, 20.0f, 0.1f, 4.0f), 4.0f, ":1", ratioText, parseRatio),
        continuous (P::attack, "attack", "Attack", centred (0.1f, 100.0f, 0.01f, 10.0f), 5.0f, "ms", millisecondsText, parseMilliseconds),
        continuous (P::release, "release", "Release", centred (10.0f, 1000.0f, 0.1f, 120.0f), 80.0f, "ms", millisecondsText, parseMilliseconds),
        continuous (P::knee, "knee", "Knee", linear (0.0f, 18.0f, 0.1f), 6.0f, "dB", unsignedDbText, parseDb),
        continuous (P::makeup, "makeup", "Makeup", linear (0.0f, 24.0f, 0.1f), 0.0f, "dB", signedDbText, parseDb),
        toggle (P::autoRelease, "autorel", "Auto Release", true),
        continuous (P::gateThreshold, "gatethr", "Gate Threshold", linear (-80.0f, -20.0f, 0.1f), -52.0f, "dB", signedDbText, parseDb),
        continuous (P::gateRange, "gaterange", "Gate Range", linear (0.0f, 80.0f, 0.1f), 30.0f, "dB", negatedDbText, parseNegatedDb),
        continuous (P::gateHold, "gatehold", "Gate Hold", linear (0.0f, 500.0f, 1.0f), 60.0f, "ms", millisecondsText, parseMilliseconds),
        toggle (P::sidechainHpf, "schpf", "Sidechain HPF 120 Hz", true),
        toggle (P::externalSidechain, "extsc", "External Sidechain", false),
        continuous (P::mix, "mix", "Mix", linear (0.0f, 100.0f, 0.1f), 100.0f, "%", percentText, parsePercent),
        continuous (P::output, "output", "Output", linear (-12.0f, 12.0f, 0.1f), 0.0f, "dB", signedDbText, parseDb),
    };
    // clang-format on
} // namespace parameterRows

constexpr int indexOf (Parameter p) noexcept { return static_cast<int> (p); }

inline constexpr int parameterCount = indexOf (Parameter::count);

constexpr const ParameterRow& rowOf (Parameter p) noexcept { return parameterRows::table[static_cast<size_t> (p)]; }

constexpr const char* idOf (Parameter p) noexcept { return rowOf (p).id; }

namespace parameterRows
{
    constexpr bool rowsFollowTheEnumeration() noexcept
    {
        for (int i = 0; i < parameterCount; ++i)
            if (indexOf (table[i].parameter) != i)
                return false;

        return true;
    }

    constexpr bool everyRowIsWhole() noexcept
    {
        for (const auto& row : table)
        {
            if ((row.kind == ParameterKind::choice) != (row.choices.count > 0))
                return false;

            if (row.defaultValue < row.travel.start || row.defaultValue > row.travel.end)
                return false;
        }

        return true;
    }

    static_assert (rowsFollowTheEnumeration(), "each row stands at the index of its Parameter");
    static_assert (std::size (table) == static_cast<size_t> (parameterCount), "every Parameter has one row");
    static_assert (everyRowIsWhole(), "a choice has its names, every parameter a default in range");
} // namespace parameterRows

/** The row of the parameter with this ID, or null. */
const ParameterRow* findParameterRow (const juce::String& id) noexcept;
} // namespace qor
