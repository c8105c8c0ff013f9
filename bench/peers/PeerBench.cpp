// QOR-NARVE's LV2 build side by side with peer compressors and gates from the
// distribution, in a small lilv host: the same generated takes, the same block sizes,
// interleaved repetitions on one pinned core. Prints ns per stereo frame per contender
// (median of the repetitions) and our cost as a ratio of each peer's (median of the
// per-repetition ratios), and with --table writes the results as Markdown tables.
//
//   narve_peer_bench [--seconds S] [--reps N] [--blocks 16,64,512] [--cpu N]
//                    [--table FILE] [--bundle QOR-NARVE.lv2] [--only TEXT] [--port-buffers]
//
// --only keeps the contenders whose label contains TEXT, or one of several TEXTs between
// commas: one for a profile, two for a quick side by side.
//
// By default every block runs where it lies in the take, so the plug-ins stream the take
// from memory and back. --port-buffers runs every block in the same few port buffers
// instead, as a host keeps them, and times only the plug-ins' runs: the take's copying
// into and out of them is the host's.

#include "BenchSignals.h"
#include "ContenderChain.h"
#include "Contenders.h"
#include "Lv2Plugin.h"
#include "PeerTable.h"

#include <sched.h>
#include <sys/utsname.h>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace qor::bench;

constexpr double sampleRate = 48000.0;

struct Options
{
    double seconds = 30.0;
    int reps = 7;
    std::vector<int> blocks { 16, 64, 512 };
    int cpu = -1;
    std::string table;
    std::string bundle = QOR_BUILT_LV2_BUNDLE;
    std::string only;
    bool portBuffers = false;
};

bool parse (int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;

        if (arg == "--port-buffers")
        {
            o.portBuffers = true;
            continue;
        }

        if (value == nullptr)
            return false;

        if (arg == "--seconds")
            o.seconds = std::atof (value);
        else if (arg == "--reps")
            o.reps = std::max (1, std::atoi (value));
        else if (arg == "--cpu")
            o.cpu = std::atoi (value);
        else if (arg == "--table")
            o.table = value;
        else if (arg == "--bundle")
            o.bundle = value;
        else if (arg == "--only")
            o.only = value;
        else if (arg == "--blocks")
        {
            o.blocks.clear();
            std::stringstream list (value);

            for (std::string item; std::getline (list, item, ',');)
                o.blocks.push_back (std::max (1, std::atoi (item.c_str())));
        }
        else
            return false;

        ++i;
    }

    return o.seconds > 0.0 && ! o.blocks.empty();
}

/** Runs on one core, so that the repetitions compare like with like. */
int pinToCore (int cpu)
{
    if (cpu < 0)
        cpu = sched_getcpu();

    cpu_set_t set;
    CPU_ZERO (&set);
    CPU_SET (static_cast<size_t> (cpu), &set);
    return sched_setaffinity (0, sizeof set, &set) == 0 ? cpu : -1;
}

double levelChangeDb (const StereoSignal& in, const StereoSignal& out)
{
    double inEnergy = 1.0e-30, outEnergy = 1.0e-30;

    for (size_t i = 0; i < in.left.size(); ++i)
    {
        inEnergy += double (in.left[i]) * in.left[i] + double (in.right[i]) * in.right[i];
        outEnergy += double (out.left[i]) * out.left[i] + double (out.right[i]) * out.right[i];
    }

    return 10.0 * std::log10 (outEnergy / inEnergy);
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

/** A reading of the time-stamp counter once the work before it is done (the clock on
    other processors). A reading has a cost of its own, which emptyPairTicks measures. */
std::uint64_t ticks() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned int core = 0;
    return __rdtscp (&core);
#else
    return static_cast<std::uint64_t> (std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

/** The ticks that a pair of readings around nothing takes (the least of many): what
    each timed run is counted too long by. On a virtual machine a reading can take as
    long as a short block's run, so that a 16-frame block would seem to cost a frame's
    worth more. */
std::uint64_t emptyPairTicks()
{
    static const std::uint64_t least = []
    {
        auto fewest = ~std::uint64_t {};

        for (int i = 0; i < 10000; ++i)
        {
            const auto before = ticks();
            fewest = std::min (fewest, ticks() - before);
        }

        return fewest;
    }();

    return least;
}

/** ns per stereo frame for one pass of the take through the plug-in in port buffers that
    stay the same from block to block, filled from the take before each run and read
    back after it. Only the runs count, less the readings' own ticks: their share of the
    pass's ticks, times the pass's duration on the clock. */
double timePassInPortBuffers (ContenderChain& plugin, const StereoSignal& take, StereoSignal& out, int blockSize)
{
    const int frames = take.getNumFrames();
    const auto size = static_cast<size_t> (blockSize);
    std::vector<float> ports (4 * size);
    float* const inLeft = ports.data();
    float* const inRight = inLeft + size;
    float* const outLeft = inRight + size;
    float* const outRight = outLeft + size;
    const auto readings = emptyPairTicks();
    std::uint64_t inRuns = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto startTicks = ticks();

    for (int offset = 0; offset < frames; offset += blockSize)
    {
        const int n = std::min (blockSize, frames - offset);
        std::copy_n (take.left.data() + offset, n, inLeft);
        std::copy_n (take.right.data() + offset, n, inRight);
        const auto before = ticks();
        plugin.run (inLeft, inRight, outLeft, outRight, n);
        const auto run = ticks() - before;
        inRuns += run > readings ? run - readings : 0;
        std::copy_n (outLeft, n, out.left.data() + offset);
        std::copy_n (outRight, n, out.right.data() + offset);
    }

    const auto allTicks = std::max<std::uint64_t> (ticks() - startTicks, 1);
    const auto elapsed = std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start);
    return elapsed.count() * (double (inRuns) / double (allTicks)) / frames;
}

/** ns per stereo frame for one pass of the take through the plug-in. */
double timePass (ContenderChain& plugin, const StereoSignal& take, StereoSignal& out, int blockSize, bool portBuffers)
{
    if (portBuffers)
        return timePassInPortBuffers (plugin, take, out, blockSize);

    const int frames = take.getNumFrames();
    const auto start = std::chrono::steady_clock::now();

    for (int offset = 0; offset < frames; offset += blockSize)
        plugin.run (take.left.data() + offset, take.right.data() + offset, out.left.data() + offset,
                    out.right.data() + offset, std::min (blockSize, frames - offset));

    const auto elapsed = std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start);
    return elapsed.count() / frames;
}

/** One take at one block size: fresh instances of all contenders, a pass each to warm
    up, then the repetitions with the order of the contenders turned each time. */
std::vector<Row> measure (Lv2World& world, const std::vector<Contender>& list, Take take, int blockSize,
                          const Options& o)
{
    const auto signal = makeTake (take, sampleRate, o.seconds, 20261221);
    StereoSignal out = signal;
    std::vector<std::unique_ptr<ContenderChain>> plugins;
    std::vector<double> levelChanges;

    for (const auto& c : list)
    {
        plugins.push_back (std::make_unique<ContenderChain> (world, c, sampleRate, blockSize));

        if (! plugins.back()->isValid())
            return {};

        timePass (*plugins.back(), signal, out, blockSize, o.portBuffers);
        levelChanges.push_back (levelChangeDb (signal, out));
    }

    const auto n = list.size();
    std::vector<std::vector<double>> times (n);

    for (int rep = 0; rep < o.reps; ++rep)
        for (size_t k = 0; k < n; ++k)
        {
            const auto which = (k + static_cast<size_t> (rep)) % n; // turns the order
            times[which].push_back (timePass (*plugins[which], signal, out, blockSize, o.portBuffers));
        }

    std::vector<Row> rows;

    for (size_t a = 0; a < n; ++a)
    {
        Row row { takeName (take), a, blockSize, median (times[a]), levelChanges[a], {} };

        for (size_t b = 0; b < n; ++b)
        {
            if (! list[a].ours || list[b].ours)
                continue;

            std::vector<double> ratios;

            for (int rep = 0; rep < o.reps; ++rep)
                ratios.push_back (times[a][static_cast<size_t> (rep)] / times[b][static_cast<size_t> (rep)]);

            row.ratios.push_back (median (ratios));
        }

        rows.push_back (row);
    }

    return rows;
}

/** Ours on one take at a short and a long block size: a fresh instance for each size,
    a pass each to warm up, then the repetitions, both sizes of every style in each, in
    an order turned from one repetition to the next. */
std::vector<BlockSizeRow> measureBlockSizes (Lv2World& world, const std::vector<Contender>& list, Take take,
                                             int shortBlock, int longBlock, const Options& o)
{
    const auto signal = makeTake (take, sampleRate, o.seconds, 20261221);
    StereoSignal out = signal;
    struct Pass
    {
        size_t contender;
        int blockSize;
        std::unique_ptr<ContenderChain> plugin;
        std::vector<double> times;
    };
    std::vector<Pass> passes;

    for (size_t c = 0; c < list.size(); ++c)
        if (list[c].ours)
            for (int blockSize : { shortBlock, longBlock })
            {
                passes.push_back (
                    { c, blockSize, std::make_unique<ContenderChain> (world, list[c], sampleRate, blockSize), {} });
                timePass (*passes.back().plugin, signal, out, blockSize, o.portBuffers);
            }

    const auto n = passes.size();

    for (int rep = 0; rep < o.reps; ++rep)
        for (size_t k = 0; k < n; ++k)
        {
            auto& pass = passes[(k + static_cast<size_t> (rep)) % n];
            pass.times.push_back (timePass (*pass.plugin, signal, out, pass.blockSize, o.portBuffers));
        }

    std::vector<BlockSizeRow> rows;

    for (size_t k = 0; k + 1 < n; k += 2)
    {
        const auto& shortPass = passes[k];
        const auto& longPass = passes[k + 1];
        std::vector<double> ratios;

        for (int rep = 0; rep < o.reps; ++rep)
            ratios.push_back (shortPass.times[static_cast<size_t> (rep)] / longPass.times[static_cast<size_t> (rep)]);

        rows.push_back ({ takeName (take), shortPass.contender, shortBlock, longBlock, median (shortPass.times),
                          median (longPass.times), median (ratios) });
    }

    return rows;
}

std::string machineDescription (int cpu)
{
    std::string model = "unknown processor";
    std::ifstream info ("/proc/cpuinfo");

    for (std::string line; std::getline (info, line);)
        if (line.rfind ("model name", 0) == 0)
        {
            model = line.substr (line.find (':') + 2);
            break;
        }

    utsname system {};
    uname (&system);
    return model + ", " + system.sysname + " " + system.release + ", pinned to core " + std::to_string (cpu);
}

/** The load averages over 1, 5 and 15 minutes. */
std::string loadAverage()
{
    std::ifstream file ("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " / " + five + " / " + fifteen;
}

/** True when a label contains one of the comma-separated texts (any label for none). */
bool namedBy (const std::string& texts, const std::string& label)
{
    std::size_t start = 0;

    do
    {
        const auto end = std::min (texts.find (',', start), texts.size());

        if (label.find (texts.substr (start, end - start)) != std::string::npos)
            return true;

        start = end + 1;
    } while (start <= texts.size());

    return false;
}

/** The contenders that this host can run. A peer that is not installed, or that needs
    what the host does not give, is left out with a note saying why; ours must run.
    With --only, only the contenders it names. */
bool findRunnable (Lv2World& world, const Options& o, std::vector<Contender>& present)
{
    for (const auto& c : contenders())
    {
        if (! namedBy (o.only, c.label))
            continue;

        const ContenderChain trial (world, c, sampleRate, 16);

        if (trial.isValid())
            present.push_back (c);
        else if (c.ours)
        {
            std::fprintf (stderr, "cannot run %s (bundle %s): %s\n", c.label.c_str(), o.bundle.c_str(),
                          trial.getProblem().c_str());
            return false;
        }
        else
            std::fprintf (stderr, "note: %s left out, %s\n", c.label.c_str(), trial.getProblem().c_str());
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    Options o;

    if (! parse (argc, argv, o))
    {
        std::fprintf (stderr,
                      "usage: narve_peer_bench [--seconds S] [--reps N] [--blocks 16,64,512] [--cpu N] "
                      "[--table FILE] [--bundle DIR] [--only TEXT] [--port-buffers]\n");
        return 2;
    }

    // A benchmark opens no window, but a plug-in's framework may still connect to a
    // display server, by default the first one on the machine, which another program may
    // own and close under it. This name leads to none: a local socket that nothing serves.
    setenv ("DISPLAY", "unix:65535", 1);

    const int cpu = pinToCore (o.cpu);
    Lv2World world (o.bundle);

    std::vector<Contender> present;

    if (! findRunnable (world, o, present))
        return 1;

    const RunInfo info { machineDescription (cpu), o.seconds, o.reps, o.portBuffers, loadAverage(), {} };
    std::printf ("%s, load average %s\n", info.machine.c_str(), info.loadBefore.c_str());
    std::vector<Row> rows;

    for (int blockSize : o.blocks)
        for (auto take : { Take::busy, Take::quiet, Take::silenceAfterBurst, Take::denormalAfterBurst })
        {
            auto measured = measure (world, present, take, blockSize, o);

            if (measured.empty())
            {
                std::fprintf (stderr, "a plug-in cannot be instantiated\n");
                return 1;
            }

            for (const auto& r : measured)
            {
                std::printf ("%-22s %4d  %-30s %+6.1f dB %7.2f ns/frame", r.take.c_str(), r.blockSize,
                             present[r.contender].label.c_str(), r.levelChangeDb, r.nsPerFrame);

                for (double ratio : r.ratios)
                    std::printf ("  ratio %.2f", ratio);

                std::printf ("\n");
                std::fflush (stdout);
                rows.push_back (r);
            }
        }

    // Ours at the shortest block size against the longest, side by side.
    std::vector<BlockSizeRow> blockRows;
    const auto [shortest, longest] = std::minmax_element (o.blocks.begin(), o.blocks.end());

    if (*shortest != *longest)
        for (auto take : { Take::busy, Take::quiet, Take::silenceAfterBurst, Take::denormalAfterBurst })
            for (const auto& r : measureBlockSizes (world, present, take, *shortest, *longest, o))
            {
                std::printf ("%-22s %4d / %-4d %-30s %7.2f / %7.2f ns/frame  multiple %.2f\n", r.take.c_str(),
                             r.shortBlock, r.longBlock, present[r.contender].label.c_str(), r.shortNsPerFrame,
                             r.longNsPerFrame, r.ratio);
                std::fflush (stdout);
                blockRows.push_back (r);
            }

    if (! o.table.empty())
    {
        auto finished = info;
        finished.loadAfter = loadAverage();
        writeTable (o.table, rows, blockRows, present, finished);
    }

    return 0;
}
