#pragma once

#include "Contenders.h"

#include <string>
#include <vector>

namespace qor::bench
{
/** One contender on one take at one block size. */
struct Row
{
    std::string take;
    size_t contender; // its index in the list of contenders
    int blockSize;
    double nsPerFrame;
    double levelChangeDb;       // output against input level over the take: the work done
    std::vector<double> ratios; // ours to each peer, in the order of the peers; empty for a peer
};

/** One of ours on one take, short blocks against long ones, interleaved: how many times
    its cost per frame at the short block size is that at the long one. */
struct BlockSizeRow
{
    std::string take;
    size_t contender;
    int shortBlock, longBlock;
    double shortNsPerFrame, longNsPerFrame;
    double ratio; // median of the ratios taken repetition by repetition
};

/** How the rows were measured, for the table's head. */
struct RunInfo
{
    std::string machine;
    double seconds;
    int reps;
    bool portBuffers;                  // each block run in the same port buffers, only the runs timed
    std::string loadBefore, loadAfter; // the machine's load averages around the run
};

/** Writes the rows as Markdown: the cost of every contender, ours as ratios of each
    peer, ours at short blocks against long ones, and every contender's settings. */
void writeTable (const std::string& path, const std::vector<Row>& rows, const std::vector<BlockSizeRow>& blockRows,
                 const std::vector<Contender>& list, const RunInfo& info);
} // namespace qor::bench
