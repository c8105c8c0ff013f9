#pragma once

#include "CommandLine.h"
#include "CommandStatus.h"

namespace render
{
/** Carries out parsed arguments: prints help or a listing, saves a preset, or renders. */
CommandStatus runCommand (const ParsedCommandLine& commandLine);
} // namespace render
