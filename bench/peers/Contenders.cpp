#include "Contenders.h"

#include "support/CompactNames.h"

#include <cmath>

namespace qor::bench
{
namespace
{
    const std::string ourUri = "https://korvi.audio/plugins/qor-narve";

    // The work every contender is set to, from our factory program "Trap Tight": a
    // compressor at -22 dB, 6:1, a 3 dB knee, 2 ms attack and 50 ms release; a gate at
    // -48 dB that closes 3 dB lower, by 35 dB, opening in 0.5 ms and closing in 35 ms;
    // detection from both channels through a 120 Hz high-pass where a peer has one.
    constexpr float thresholdDb = -22.0f, ratio = 6.0f, kneeDb = 3.0f, attackMs = 2.0f, releaseMs = 50.0f;
    // Positive sizes in dB; the stages below negate them where a control wants a reduction or a
    // lower level. These constants do not reach our own plug-in, and the notes below repeat the
    // values as text, so a change here has to be carried into the preset and the notes by hand.
    constexpr float gateThresholdDb = -48.0f, gateHysteresisDb = 3.0f, gateRangeDb = 35.0f;
    // Of the peers set up here, only the LSP gate takes the RMS time.
    constexpr float gateOpeningMs = 0.5f, gateClosingMs = 35.0f, gateRmsMs = 8.0f;
    constexpr float highPassHz = 120.0f;

    // Level in dB to linear gain: -22 dB gives 0.079, -48 dB gives 0.00398 and 3 dB gives 1.41.
    float gain (float db) { return std::pow (10.0f, db / 20.0f); }

    Contender ours (int style)
    {
        // The preset and the settings go to the plug-in's control ports, by symbol.
        const std::string name = styleTraits (style).name;
        return { "QOR-NARVE " + qor::test::compactModeName (Mode::compGate) + " " + name,
                 name,
                 { { ourUri,
                     "Trap Tight",
                     { { "mode", static_cast<float> (Mode::compGate) }, { "style", static_cast<float> (style) } } } },
                 true,
                 "" };
    }

    // Times are divided by 1000 because these controls take seconds: 2 ms becomes 0.002. Symbols
    // are compared exactly, so the capital in "Ratio" matters.
    Contender darc()
    {
        // Its ratio control runs from 0 (none) to 1 (limiting); it has no knee, gate or filter.
        return { "x42 darc stereo",
                 "darc",
                 { { "http://gareus.org/oss/lv2/darc#stereo",
                     "",
                     { { "enable", 1.0f },
                       { "hold", 0.0f },
                       { "inputgain", 0.0f },
                       { "threshold", thresholdDb },
                       { "Ratio", 0.5f },
                       { "attack", attackMs / 1000.0f },
                       { "release", releaseMs / 1000.0f } } } },
                 false,
                 "threshold -22 dB, Ratio 0.5, attack 0.002 s, release 0.05 s, hold off" };
    }

    // LSP takes levels as linear gains and times in ms; RMS detection over the louder
    // channel ("Max") through its 12 dB/oct high-pass.

    Stage lspCompressor()
    {
        // The first seven values choose the mode and the detector, in the order in which the note
        // below words them: down, feed-forward, RMS, reactivity, louder channel, filter slope and
        // filter frequency. The knee is passed as a gain below 1, so 3 dB becomes 0.708.
        return { "http://lsp-plug.in/plugins/lv2/compressor_stereo",
                 "",
                 { { "cm", 0.0f },
                   { "sct", 0.0f },
                   { "scm", 1.0f },
                   { "scr", 3.0f },
                   { "scs", 5.0f },
                   { "shpm", 1.0f },
                   { "shpf", highPassHz },
                   { "al", gain (thresholdDb) },
                   { "cr", ratio },
                   { "kn", gain (-kneeDb) },
                   { "at", attackMs },
                   { "rt", releaseMs } } };
    }

    Stage lspGate()
    {
        // The hysteresis threshold is relative to the opening one: 0.00398 times 0.708 is about
        // 0.00282, which is -51 dB, so the gate closes 3 dB below the level at which it opens. The
        // same 3 dB also sets the width of both zones.
        return { "http://lsp-plug.in/plugins/lv2/gate_stereo",
                 "",
                 { { "scm", 1.0f },
                   { "scr", gateRmsMs },
                   { "scs", 5.0f },
                   { "shpm", 1.0f },
                   { "shpf", highPassHz },
                   { "gt", gain (gateThresholdDb) },
                   { "gz", gain (-gateHysteresisDb) },
                   { "gh", 1.0f },
                   { "ht", gain (-gateHysteresisDb) },
                   { "hz", gain (-gateHysteresisDb) },
                   { "gr", gain (-gateRangeDb) },
                   { "at", gateOpeningMs },
                   { "rt", gateClosingMs } } };
    }

    // Written by hand from the values above; nothing checks that text and settings agree.
    const char* lspCompressorNote = "down, feed-forward, RMS (reactivity 3 ms) of the louder "
                                    "channel, high-pass 12 dB/oct at 120 Hz, attack threshold 0.079 (-22 dB), ratio "
                                    "6, knee 0.708 (3 dB), attack 2 ms, release 50 ms";
    const char* lspGateNote = "RMS (reactivity 8 ms) of the louder channel, high-pass 12 dB/oct at 120 "
                              "Hz, threshold 0.00398 (-48 dB), zone 0.708 (3 dB), hysteresis on at 0.708 (3 dB "
                              "lower), reduction 0.0178 (-35 dB), attack 0.5 ms, release 35 ms";

    // Calf takes levels and the knee as linear gains, times in ms; it has no sidechain
    // filter in these two. RMS detection, stereo link by the louder channel.

    Stage calfCompressor()
    {
        // The knee is a gain above 1 here, 1.41 for 3 dB, where the LSP control takes its inverse.
        // The 120 Hz high-pass has no counterpart, so low frequencies count fully towards
        // detection.
        return { "http://calf.sourceforge.net/plugins/Compressor",
                 "",
                 { { "threshold", gain (thresholdDb) },
                   { "ratio", ratio },
                   { "knee", gain (kneeDb) },
                   { "attack", attackMs },
                   { "release", releaseMs },
                   { "detection", 0.0f },
                   { "stereo_link", 1.0f } } };
    }

    Stage calfGate()
    {
        // There is no hysteresis setting in this list, so its 3 dB go into the knee instead. The
        // range is the gain left when the gate is closed, 0.0178 for -35 dB.
        return { "http://calf.sourceforge.net/plugins/Gate",
                 "",
                 { { "threshold", gain (gateThresholdDb) },
                   { "range", gain (-gateRangeDb) },
                   { "ratio", 20.0f },
                   { "knee", gain (gateHysteresisDb) },
                   { "attack", gateOpeningMs },
                   { "release", gateClosingMs },
                   { "detection", 0.0f },
                   { "stereo_link", 1.0f } } };
    }

    const char* calfCompressorNote = "RMS, stereo link Maximum, threshold 0.079 (-22 dB), ratio 6, knee "
                                     "1.41 (3 dB), attack 2 ms, release 50 ms; no sidechain filter";
    const char* calfGateNote = "RMS, stereo link Maximum, threshold 0.00398 (-48 dB), ratio 20, knee 1.41 (3 "
                               "dB), max gain reduction 0.0178 (-35 dB), attack 0.5 ms, release 35 ms; no sidechain "
                               "filter";

    // Zam takes dB and ms; the sidechain input is off, so its port hears silence.

    Stage zamCompressor()
    {
        // Threshold and knee go in as dB, without the conversion to gain that LSP and Calf need.
        return { "urn:zamaudio:ZamCompX2",
                 "",
                 { { "thr", thresholdDb },
                   { "rat", ratio },
                   { "kn", kneeDb },
                   { "att", attackMs },
                   { "rel", releaseMs },
                   { "mak", 0.0f },
                   { "slew", 1.0f },
                   { "stereodet", 1.0f },
                   { "sidechain", 0.0f } } };
    }

    Stage zamGate()
    {
        // The closing depth is a negative level, so the 35 dB range is negated. The 3 dB of
        // hysteresis are left out, as this gate has no control for them.
        return { "urn:zamaudio:ZamGateX2",
                 "",
                 { { "thr", gateThresholdDb },
                   { "close", -gateRangeDb },
                   { "att", gateOpeningMs },
                   { "rel", gateClosingMs },
                   { "mak", 0.0f },
                   { "mode", 0.0f },
                   { "sidechain", 0.0f } } };
    }

    const char* zamCompressorNote = "threshold -22 dB, ratio 6, knee 3 dB, attack 2 ms, release 50 ms, "
                                    "slew 1, stereo detection 1, sidechain off; no sidechain filter";
    const char* zamGateNote = "threshold -48 dB, max gate close -35 dB, attack 0.5 ms, release 35 ms, mode "
                              "0, sidechain off; no hysteresis, hold or sidechain filter";

    // One maker's plug-in as it enters the list. The note is only a pointer, so it has to refer to
    // text that outlives the call, as the string constants above do.
    struct Product
    {
        std::string label;
        Stage stage;
        const char* settingsNote;
    };

    /** A maker's compressor, its gate, and the two in series (gate first). */
    void addPair (std::vector<Contender>& list, const std::string& maker, const Product& compressor,
                  const Product& gate)
    {
        // The stages are copied, so the single rows and the series row run the same settings.
        list.push_back ({ compressor.label, maker + " comp", { compressor.stage }, false, compressor.settingsNote });
        list.push_back ({ gate.label, maker + " gate", { gate.stage }, false, gate.settingsNote });
        // With the gate first, its threshold is compared with the untouched input and not with
        // levels the compressor has already changed. The note is empty because the two rows before
        // it carry the settings.
        list.push_back (
            { maker + " gate + compressor", maker + " gate+comp", { gate.stage, compressor.stage }, false, "" });
    }
} // namespace

// Yields one entry per style and ten for the peers: one for darc and three for each of the three
// makers. The list is built anew on each call.
std::vector<Contender> contenders()
{
    std::vector<Contender> list;

    for (int style = 0; style < Style::count; ++style)
        list.push_back (ours (style));

    list.push_back (darc());
    addPair (list, "LSP", { "LSP Compressor Stereo", lspCompressor(), lspCompressorNote },
             { "LSP Gate Stereo", lspGate(), lspGateNote });
    addPair (list, "Calf", { "Calf Compressor", calfCompressor(), calfCompressorNote },
             { "Calf Gate", calfGate(), calfGateNote });
    addPair (list, "Zam", { "ZamCompX2", zamCompressor(), zamCompressorNote }, { "ZamGateX2", zamGate(), zamGateNote });
    return list;
}
} // namespace qor::bench
