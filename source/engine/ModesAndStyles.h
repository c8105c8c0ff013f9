#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace qor
{
namespace Mode
{
    constexpr int comp = 0, gate = 1, compGate = 2;
    constexpr int count = 3;
} // namespace Mode

namespace Style
{
    constexpr int clean = 0, punch = 1, opto = 2;
    constexpr int count = 3;
} // namespace Style

/** Which stages a mode runs. */
struct ModeTraits
{
    int mode;
    const char* name;
    bool runsCompressor, runsGate;
};

/** The kinds of compressor detector; each has its loop in the front stages and its
    level in the compressor. */
enum class Detector
{
    peak,       // instant attack, smoothed release, on the level itself
    meanSquare, // a one-pole mean of the squared level
    count       // not a detector: the number of them
};

/** A compressor style: its detector and how it shapes the envelopes. */
struct StyleTraits
{
    int style;
    const char* name;
    Detector detector;
    float attackScale;           // the attack time is multiplied by this
    float meanSquareSeconds;     // the mean square's time constant
    bool alwaysProgramDependent; // program-dependent release whatever the auto release switch says
};

// clang-format off
inline constexpr ModeTraits modeTable[] = {
    // mode            name           compressor gate
    { Mode::comp,      "COMP",        true,      false },
    { Mode::gate,      "GATE",        false,     true },
    { Mode::compGate,  "COMP + GATE", true,      true },
};

inline constexpr StyleTraits styleTable[] = {
    // style          name     detector              attack  mean square  always program-dependent
    { Style::clean,   "CLEAN", Detector::peak,       1.0f,   0.003f,      false },
    { Style::punch,   "PUNCH", Detector::meanSquare, 1.8f,   0.003f,      false },
    { Style::opto,    "OPTO",  Detector::meanSquare, 1.0f,   0.008f,      true },
};
// clang-format on

/** The traits of a mode or style index, limited into the table. */
constexpr const ModeTraits& modeTraits (int mode) noexcept
{
    return modeTable[static_cast<size_t> (mode < 0 ? 0 : mode >= Mode::count ? Mode::count - 1 : mode)];
}

constexpr const StyleTraits& styleTraits (int style) noexcept
{
    return styleTable[static_cast<size_t> (style < 0 ? 0 : style >= Style::count ? Style::count - 1 : style)];
}

constexpr int detectorKinds = static_cast<int> (Detector::count);

namespace tableChecks
{
    // clang-format 14 and 19 space a pointer to member differently; held as written.
    // clang-format off
    template <typename Row, size_t count>
    constexpr bool rowsInOrderAndNamed (const Row (&rows)[count], int Row::*index) noexcept
    // clang-format on
    {
        for (size_t i = 0; i < count; ++i)
            if (rows[i].*index != static_cast<int> (i) || rows[i].name == nullptr || rows[i].name[0] == '\0')
                return false;

        return true;
    }

    static_assert (std::size (modeTable) == Mode::count, "every mode has one row");
    static_assert (std::size (styleTable) == Style::count, "every style has one row");
    static_assert (rowsInOrderAndNamed (modeTable, &ModeTraits::mode), "mode rows in index order, each named");
    static_assert (rowsInOrderAndNamed (styleTable, &StyleTraits::style), "style rows in index order, each named");

    template <typename Row, size_t count, size_t... index>
    constexpr std::array<const char*, count> namesOf (const Row (&rows)[count], std::index_sequence<index...>) noexcept
    {
        return { { rows[index].name... } };
    }
} // namespace tableChecks

/** The names in index order, as the mode and style choices show them. */
inline constexpr auto modeNames = tableChecks::namesOf (modeTable, std::make_index_sequence<Mode::count> {});
inline constexpr auto styleNames = tableChecks::namesOf (styleTable, std::make_index_sequence<Style::count> {});
} // namespace qor
