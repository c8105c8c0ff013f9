// Cost of reading outside documents against their size, for the shapes that cost the
// most per byte: a saved state restored (and saved again) whose bytes go into the
// attributes of one entry, into entries, into distinct element names, into the preset
// name or into comments, and a preset file whose bytes go into the attributes of one
// element. Each shape runs from 64 KiB up to the readers' limit of 1 MiB; the fitted
// complexity and the time per byte show whether the cost grows linearly.
//
//     narve_restore_bench [--benchmark_filter=...]

#include "editor/PresetFile.h"
#include "processor/NarveProcessor.h"
#include "processor/UntrustedXml.h"
#include "support/OutsideDocuments.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

namespace
{
using namespace qor::test;

constexpr std::size_t smallest = 64 << 10;
constexpr std::size_t largest = qor::untrustedXmlLimits::maxBytes - 4096; // room for the frame

/** Repeats the piece made for each index until the text has about the given size. */
std::string filledWith (std::size_t size, const std::function<std::string (std::size_t)>& piece)
{
    std::string text;

    for (std::size_t i = 0; text.size() < size; ++i)
        text += piece (i);

    return text;
}

using Shape = std::function<std::string (std::size_t)>;

// clang-format off
const std::pair<const char*, Shape> stateShapes[] {
    { "attributes", [] (std::size_t size) {
          return stateBlob ("preset=\"A\"", "<PARAM id=\"mix\" value=\"40\""
                            + filledWith (size, [] (std::size_t i) { return " " + distinctName (i) + "=\"\""; }) + "/>"); } },
    // Entries of 128 bytes: 8,192 of them at the top, within the element limit.
    { "entries", [] (std::size_t size) {
          return stateBlob ("preset=\"E\"", filledWith (size, [] (std::size_t) {
              return "<PARAM id=\"ratio\" value=\"3.0\" pad=\"" + std::string (86, 'x') + "\"/>"; })); } },
    { "element names", [] (std::size_t size) {
          return stateBlob ("preset=\"N\"", filledWith (size, [] (std::size_t i) {
              return "<" + distinctName (i) + std::string (112, 'x') + "/>"; })); } },
    { "preset name", [] (std::size_t size) {
          return stateBlob ("preset=\"" + filledWith (size, [] (std::size_t) { return std::string ("`\xc3\xa9"); }) + "\"",
                            "<PARAM id=\"knee\" value=\"2\"/>"); } },
    { "comments", [] (std::size_t size) {
          return stateBlob ("preset=\"C\"", filledWith (size, [] (std::size_t) { return std::string ("<!-- a remark -->"); })); } },
};
// clang-format on

void restoreState (benchmark::State& state, const Shape& shape)
{
    const auto blob = shape (static_cast<std::size_t> (state.range (0)));
    NarveProcessor processor;
    juce::MemoryBlock saved;

    for (auto _ : state)
    {
        processor.setStateInformation (blob.data(), static_cast<int> (blob.size()));
        processor.getStateInformation (saved);
    }

    state.SetComplexityN (static_cast<benchmark::IterationCount> (blob.size()));
    state.SetBytesProcessed (state.iterations() * static_cast<std::int64_t> (blob.size()));
}

void loadPresetFile (benchmark::State& state)
{
    const auto text = "<QORPRESET><P id=\"mix\" v=\"40\""
        + filledWith (static_cast<std::size_t> (state.range (0)),
                      [] (std::size_t i) { return " " + distinctName (i) + "=\"\""; })
        + "/></QORPRESET>";
    const juce::TemporaryFile file (".qorp");
    file.getFile().replaceWithData (text.data(), text.size());
    NarveProcessor processor;

    for (auto _ : state)
        benchmark::DoNotOptimize (processor.getPresetBank().loadPresetFile (file.getFile()));

    state.SetComplexityN (static_cast<benchmark::IterationCount> (text.size()));
    state.SetBytesProcessed (state.iterations() * static_cast<std::int64_t> (text.size()));
}

void registerAll()
{
    const auto sized = [] (benchmark::internal::Benchmark* b)
    {
        b->RangeMultiplier (2)
            ->Range (static_cast<std::int64_t> (smallest), static_cast<std::int64_t> (largest))
            ->Unit (benchmark::kMillisecond)
            ->Complexity (benchmark::oN);
    };

    for (const auto& [name, shape] : stateShapes)
        sized (benchmark::RegisterBenchmark ((std::string ("restore/") + name).c_str(), restoreState, shape));

    sized (benchmark::RegisterBenchmark ("preset file/attributes", loadPresetFile));
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    registerAll();
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
