/*
 * Turns the finished measurements into one Markdown report, written front to back through a single
 * output stream. Each section function appends its own heading and text, so the order of the calls
 * is the order of the report. Rows carry only an index for their contender, so the list passed in
 * must be the very one the rows were measured with, in the same order. Nothing is measured here;
 * medians and ratios arrive ready and are only rounded for print.
 */
#include "PeerTable.h"

#include <cstdio>
#include <fstream>

namespace qor::bench
{
namespace
{
    // Rounds to a set number of decimals, so 1.256 with 2 gives "1.26". A small negative keeps its
    // sign: -0.04 with 1 gives "-0.0". Text beyond 31 characters is cut off.
    std::string fixed (double value, int decimals)
    {
        char text[32];
        std::snprintf (text, sizeof text, "%.*f", decimals, value);
        return text;
    }

    // The sample rate is fixed text here, so it must change together with the benchmark's
    // constant. The second load average has to be filled in after the last measurement.
    void writeHead (std::ofstream& file, const RunInfo& info)
    {
        file << "# QOR-NARVE and peer compressors in one LV2 host\n\n"
             << "Written by `narve_peer_bench` (bench/peers). Machine: " << info.machine << ".\n"
             << "48 kHz stereo, " << info.seconds << " s takes, median of " << info.reps
             << " interleaved repetitions (every repetition runs each contender once, in an order turned from one "
                "repetition to the next); ns per stereo frame. The machine was shared with other work (load "
                "average "
             << info.loadBefore << " before the run, " << info.loadAfter
             << " after), which the interleaving spreads over all contenders alike. "
             << (info.portBuffers ? "Every block ran in the same port buffers, as a host keeps them, and only the "
                                    "plug-ins' runs were timed (`--port-buffers`).\n"
                                  : "Every block ran where it lies in the take, so each plug-in streamed the take "
                                    "from memory and back.\n");
    }

    void writeCosts (std::ofstream& file, const std::vector<Row>& rows, const std::vector<Contender>& list)
    {
        file << "\n## Cost per contender\n\n"
             << "| take | block | contender | level change dB | ns/frame |\n|---|---|---|---|---|\n";

        for (const auto& r : rows)
            file << "| " << r.take << " | " << r.blockSize << " | " << list[r.contender].label << " | "
                 << fixed (r.levelChangeDb, 1) << " | " << fixed (r.nsPerFrame, 2) << " |\n";
    }

    // A ratio above 1 means ours costs more than the peer. It need not equal the quotient of the
    // two medians in the cost table: ours at 10, 12, 30 against 5, 8, 10 gives ratios 2, 1.5, 3
    // and median 2, while the medians give 12 / 8 = 1.5.
    void writeRatios (std::ofstream& file, const std::vector<Row>& rows, const std::vector<Contender>& list)
    {
        file << "\n## QOR-NARVE COMP + GATE as a ratio of each peer\n\n"
             << "Medians of the ratios taken repetition by repetition, side by side.\n\n| take | block | style |";
        std::string rule = "|---|---|---|";

        // Peer columns follow list order, the order in which each row's ratios were stored; a
        // different order here would put ratios under the wrong peer.
        for (const auto& c : list)
            if (! c.ours)
            {
                file << " " << c.column << " |";
                rule += "---|";
            }

        file << "\n" << rule << "\n";

        for (const auto& r : rows)
        {
            // Peers' own rows hold no ratios, nor do ours when no peer took part.
            if (r.ratios.empty())
                continue;

            file << "| " << r.take << " | " << r.blockSize << " | " << list[r.contender].column << " |";

            for (double ratio : r.ratios)
                file << " " << fixed (ratio, 2) << " |";

            file << "\n";
        }
    }

    void writeBlockSizes (std::ofstream& file, const std::vector<BlockSizeRow>& rows,
                          const std::vector<Contender>& list)
    {
        // Without two different block sizes there is nothing to compare, so the heading is left
        // out too.
        if (rows.empty())
            return;

        file << "\n## QOR-NARVE at short blocks as a multiple of long blocks\n\n"
             << "Each style at the shortest and the longest block size side by side, in the same repetitions; the "
                "multiple is the median of the ratios taken repetition by repetition.\n\n"
             << "| take | style | short block | ns/frame | long block | ns/frame | multiple |\n"
             << "|---|---|---|---|---|---|---|\n";

        for (const auto& r : rows)
            file << "| " << r.take << " | " << list[r.contender].column << " | " << r.shortBlock << " | "
                 << fixed (r.shortNsPerFrame, 2) << " | " << r.longBlock << " | " << fixed (r.longNsPerFrame, 2)
                 << " | " << fixed (r.ratio, 2) << " |\n";
    }

    void writeSettings (std::ofstream& file, const std::vector<Contender>& list)
    {
        // These values are plain text, not read from the plug-in, so they must be kept in step
        // with the program it runs.
        file << "\n## Settings\n\n"
             << "- QOR-NARVE: its factory program \"Trap Tight\" in COMP + GATE with each style: threshold -22 dB, "
                "6:1, knee 3 dB, attack 2 ms, release 50 ms (auto release on), makeup 6 dB; gate -48 dB, range 35 "
                "dB, hold 50 ms; sidechain high-pass on.\n";

        for (const auto& c : list)
            if (! c.ours && ! c.settingsNote.empty())
                file << "- " << c.label << ": " << c.settingsNote << ".\n";

        file << "- Each \"gate + compressor\" runs that maker's gate and then its compressor, set as above.\n"
             << "\nThe level change shows that each contender works on the take.\n";
    }
} // namespace

void writeTable (const std::string& path, const std::vector<Row>& rows, const std::vector<BlockSizeRow>& blockRows,
                 const std::vector<Contender>& list, const RunInfo& info)
{
    std::ofstream file (path);
    writeHead (file, info);
    writeCosts (file, rows, list);
    writeRatios (file, rows, list);
    writeBlockSizes (file, blockRows, list);
    writeSettings (file, list);
}
} // namespace qor::bench
