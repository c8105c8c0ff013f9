#include "processor/UntrustedXml.h"

#include <expat.h>

#include <algorithm>
#include <vector>

namespace qor
{
namespace
{
    /** Builds the element tree from expat's callbacks and stops the parser at the first
        limit crossed or declaration refused. */
    class TreeBuilder
    {
    public:
        TreeBuilder (XML_Parser p, AttributeNames kept)
            : parser (p)
            , keptAttributes (kept)
        {
        }

        static void XMLCALL startElement (void* self, const XML_Char* name, const XML_Char** attributes)
        {
            static_cast<TreeBuilder*> (self)->open (name, attributes);
        }

        static void XMLCALL endElement (void* self, const XML_Char*) { static_cast<TreeBuilder*> (self)->close(); }

        static void XMLCALL startDoctype (void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
        {
            // Entities can be declared only inside a doctype, so stopping at its start means none
            // is ever defined or expanded.
            static_cast<TreeBuilder*> (self)->refuse ("a document type declaration is not allowed");
        }

        std::unique_ptr<juce::XmlElement> root;
        juce::String refusal;

    private:
        void open (const XML_Char* name, const XML_Char** attributes)
        {
            if (static_cast<int> (openElements.size()) >= untrustedXmlLimits::maxDepth)
                return refuse ("elements are nested too deeply");

            if (++elementCount > untrustedXmlLimits::maxElements)
                return refuse ("too many elements");

            auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));

            // expat has refused repeated names, so an element holds each kept name at most
            // once and the framework's search runs over a handful of attributes.
            for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
                if (isKept (attribute[0]))
                    element->setAttribute (juce::Identifier (juce::String::fromUTF8 (attribute[0])),
                                           juce::String::fromUTF8 (attribute[1]));

            auto* raw = element.get();

            if (openElements.empty())
                root = std::move (element);
            else
                openElements.back().children.push_back (std::move (element));

            openElements.push_back ({ raw, {} });
        }

        bool isKept (const XML_Char* name) const
        {
            return std::find (keptAttributes.begin(), keptAttributes.end(), std::string_view (name))
                != keptAttributes.end();
        }

        /** Hands the element its children: the framework appends a child by walking the
            list of those before it, so they are put in front one by one, last first. */
        void close()
        {
            if (openElements.empty())
                return;

            auto& closing = openElements.back();

            for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
                closing.element->prependChildElement (child->release());

            openElements.pop_back();
        }

        void refuse (const char* reason)
        {
            // Callbacks may follow a stop, so the first reason is kept.
            if (refusal.isEmpty())
                refusal = reason;

            XML_StopParser (parser, XML_FALSE);
        }

        struct OpenElement
        {
            juce::XmlElement* element;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        XML_Parser parser;
        AttributeNames keptAttributes;
        std::vector<OpenElement> openElements;
        int elementCount = 0;
    };

    struct ParserDeleter
    {
        void operator() (XML_Parser parser) const { XML_ParserFree (parser); }
    };

    /** The line the parser is on; expat 2.9 counts it in 64 bits and deprecates the
        older call. */
    juce::int64 currentLine (XML_Parser parser)
    {
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 9)
        return static_cast<juce::int64> (XML_GetCurrentLineNumber64 (parser));
#else
        return static_cast<juce::int64> (XML_GetCurrentLineNumber (parser));
#endif
    }

    juce::String describeError (XML_Parser parser)
    {
        return juce::String::fromUTF8 (XML_ErrorString (XML_GetErrorCode (parser))) + " at line "
            + juce::String (currentLine (parser));
    }
} // namespace

UntrustedXml parseUntrustedXml (const void* data, std::size_t sizeInBytes, AttributeNames keptAttributes)
{
    if (sizeInBytes > untrustedXmlLimits::maxBytes)
        return { nullptr, "the document is larger than " + juce::String (untrustedXmlLimits::maxBytes) + " bytes" };

    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser (XML_ParserCreate (nullptr));

    if (parser == nullptr)
        return { nullptr, "out of memory" };

    TreeBuilder builder (parser.get(), keptAttributes);
    XML_SetUserData (parser.get(), &builder);
    XML_SetElementHandler (parser.get(), TreeBuilder::startElement, TreeBuilder::endElement);
    XML_SetStartDoctypeDeclHandler (parser.get(), TreeBuilder::startDoctype);

    // One call with the whole text, marked final: expat then also insists that the
    // root is closed and that nothing but comments and white space follows it.
    const auto status =
        XML_Parse (parser.get(), static_cast<const char*> (data), static_cast<int> (sizeInBytes), XML_TRUE);

    if (builder.refusal.isNotEmpty())
        return { nullptr, builder.refusal };

    if (status != XML_STATUS_OK || builder.root == nullptr)
        return { nullptr, describeError (parser.get()) };

    return { std::move (builder.root), {} };
}
} // namespace qor
