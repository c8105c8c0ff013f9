#pragma once

#include "CommandLine.h"
#include "CommandStatus.h"

namespace render
{
/** Renders every input into the output folder under its own name, each file with its own
    processor, as many at once as there are jobs, under one progress display. A file that
    fails is reported and the others go on; at the end one summary line per file goes to
    stdout. The status is the worst of the files'. */
CommandStatus renderBatch (const RenderOptions& options);
} // namespace render
