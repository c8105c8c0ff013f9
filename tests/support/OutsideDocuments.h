#pragma once

#include <cstddef>
#include <string>

namespace qor::test
{
/** Hostile but well-formed documents for the readers of outside input, built from a few
    lines at any size instead of kept as files. */

/** Three characters, each a legal start of an XML name, that differ for every index
    below 52 * 65 * 65. */
std::string distinctName (std::size_t index);

/** count attributes of distinct names, each with an empty value and a space before it. */
std::string distinctAttributes (int count);

/** The text repeated times times, then the tail. */
std::string repeated (const std::string& text, int times, const std::string& tail = {});

/** A state blob as the framework frames one: "VC2!", the text's length, a "QORNARVE"
    root with these attributes and children, and a zero byte. */
std::string stateBlob (const std::string& rootAttributes, const std::string& children);
} // namespace qor::test
