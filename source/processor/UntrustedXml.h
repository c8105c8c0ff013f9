#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace qor
{
/** Limits on an outside document. Ours are two levels deep and hold a few dozen
    elements in about a kilobyte; the limits leave generous room above that and keep
    a hostile document from costing more than a few megabytes. */
namespace untrustedXmlLimits
{
    constexpr std::size_t maxBytes = 1 << 20;
    constexpr int maxDepth = 32;
    constexpr int maxElements = 10000;
} // namespace untrustedXmlLimits

/** The attribute names a reader of a document uses. */
using AttributeNames = std::initializer_list<std::string_view>;

/** The outcome of parsing outside bytes: an element tree, or the reason there is none. */
struct UntrustedXml
{
    std::unique_ptr<juce::XmlElement> root;
    juce::String error;
};

/** Parses bytes from outside the program (a state blob's text, a preset file) with
    expat into an element tree of tags and the attributes named in keptAttributes; other
    attributes, text, comments and processing instructions are dropped, as nothing we
    read lives there. Building only these keeps the work linear in the document's size
    whatever its shape: the framework searches an element's attributes on every one
    added, and pools every attribute name for the life of the process.

    Succeeds only for one complete, well-formed document within untrustedXmlLimits and
    without a document type declaration (and so without entity declarations); anything
    else gives no tree at all, never a part of one. */
UntrustedXml parseUntrustedXml (const void* data, std::size_t sizeInBytes, AttributeNames keptAttributes);
} // namespace qor
