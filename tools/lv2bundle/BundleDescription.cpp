/*
 * Writes the Turtle text of an LV2 bundle as three strings: manifest lists the plug-in, its
 * interface and the presets, pluginDescription gives the ports and properties, and presets gives
 * the parameter values. The strings refer to one another: manifest points to qor-narve.ttl and
 * presets.ttl, so the other two must be saved under those names, and preset nodes and port symbols
 * must be spelled alike wherever they occur. Parameter and meter ports come from tables, so a new
 * row there appears here by itself.
 */
#include "BundleDescription.h"

#include "panel/MakerSite.h"
#include "processor/NarveProcessor.h"
#include "processor/PluginIdentity.h"
#include "processor/lv2/InlineDisplay.h"
#include "processor/lv2/Lv2Ports.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qor::lv2bundle
{
namespace
{
    using namespace qor::lv2;

    // Starts each of the three documents, since Turtle wants a prefix declared before it is used.
    // A vocabulary that is not listed, such as instance-access, has to be written as a full URI.
    constexpr const char* prefixes = "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
                                     "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
                                     "@prefix foaf:  <http://xmlns.com/foaf/0.1/> .\n"
                                     "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                                     "@prefix pg:    <http://lv2plug.in/ns/ext/port-groups#> .\n"
                                     "@prefix pprop: <http://lv2plug.in/ns/ext/port-props#> .\n"
                                     "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                                     "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                                     "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                     "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                                     "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
                                     "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
                                     "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n\n";

    constexpr const char* licence = "https://spdx.org/licenses/GPL-3.0-or-later";

    // Adds the brackets and escapes nothing, so u must already be a valid URI.
    std::string uri (const std::string& u) { return "<" + u + ">"; }
    std::string pluginNode() { return uri (pluginUri); }
    // Names a thing that belongs to the plug-in: "preset1" becomes the plug-in's URI with :preset1
    // at its end, in brackets. Groups and presets are linked by these names.
    std::string pluginPart (const char* name) { return uri (std::string (pluginUri) + ":" + name); }

    /** The shortest plain decimal that reads back as the same float, always with a point. */
    std::string number (float value)
    {
        char text[48] {};

        // The comparison is made at float precision: 0.1f stops at "0.1" though its double is
        // slightly more, 0.25f fails as "0.2" and stops at "0.25", and 2 gives "2.0". A value that
        // nine decimals cannot restore keeps its nine-decimal text.
        for (int decimals = 1; decimals <= 9; ++decimals)
        {
            std::snprintf (text, sizeof text, "%.*f", decimals, static_cast<double> (value));

            if (std::strtof (text, nullptr) == value)
                break;
        }

        return text;
    }

    // Quotation marks and backslashes get a backslash in front, or they would end or alter the
    // Turtle string. Other characters pass unchanged, so text must not hold line breaks, which
    // such a string cannot contain.
    std::string quoted (const std::string& text)
    {
        std::string out = "\"";

        for (const char c : text)
        {
            if (c == '"' || c == '\\')
                out += '\\';

            out += c;
        }

        return out + "\"";
    }

    /** The LV2 unit of a value text's unit; empty for one the vocabulary lacks (":1")
        and for choices and switches. */
    std::string unitOf (const char* shown)
    {
        const std::string unit = shown;

        if (unit == "dB")
            return "db";

        if (unit == "ms")
            return "ms";

        if (unit == "%")
            return "pc";

        return {};
    }

    struct AudioPortRow
    {
        AudioPort index;
        const char* symbol;
        const char* name;
        // Must be one of the groups that writeGroups describes, as the port refers to it by name.
        const char* group;
        const char* side;
        bool output, sidechain;
    };

    // The symbols and groups release 1.0.0 had: hosts keep connections by them.
    constexpr AudioPortRow audioPorts[] = {
        { inputLeft, "audio_in_1", "Audio In 1", "input_group_1", "left", false, false },
        { inputRight, "audio_in_2", "Audio In 2", "input_group_1", "right", false, false },
        { sidechainLeft, "audio_in_3", "Sidechain L", "input_group_2", "left", false, true },
        { sidechainRight, "audio_in_4", "Sidechain R", "input_group_2", "right", false, true },
        { outputLeft, "audio_out_1", "Audio Out 1", "output_group_1", "left", true, false },
        { outputRight, "audio_out_2", "Audio Out 2", "output_group_1", "right", true, false },
    };

    // Writes the inside of one port; writePortList supplies the brackets around it. Lines end in a
    // semicolon, the last included, which Turtle allows before a closing bracket, so optional
    // lines can follow freely.
    void writeAudioPort (std::ostream& out, const AudioPortRow& row)
    {
        out << "\t\ta lv2:" << (row.output ? "OutputPort" : "InputPort") << " , lv2:AudioPort ;\n"
            << "\t\tlv2:index " << row.index << " ;\n"
            << "\t\tlv2:symbol " << quoted (row.symbol) << " ;\n"
            << "\t\tlv2:name " << quoted (row.name) << " ;\n"
            << "\t\tpg:group " << pluginPart (row.group) << " ;\n"
            << "\t\tlv2:designation pg:" << row.side << " ;\n";

        if (row.sidechain)
            out << "\t\tlv2:portProperty lv2:isSideChain , lv2:connectionOptional ;\n";
    }

    // The parameter's id serves as the port symbol, and presets() names its values by the same id,
    // so the two must stay equal.
    void writeParameterPort (std::ostream& out, const ParameterRow& row)
    {
        out << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
            << "\t\tlv2:index " << portOf (row.parameter) << " ;\n"
            << "\t\tlv2:symbol " << quoted (row.id) << " ;\n"
            << "\t\tlv2:name " << quoted (row.name) << " ;\n"
            << "\t\tlv2:default " << number (row.defaultValue) << " ;\n"
            << "\t\tlv2:minimum " << number (row.travel.start) << " ;\n"
            << "\t\tlv2:maximum " << number (row.travel.end) << " ;\n";

        if (const auto unit = unitOf (row.unit); ! unit.empty())
            out << "\t\tunits:unit units:" << unit << " ;\n";

        // The first match wins, so a port gets at most one of these property lines. A whole-step
        // parameter is marked integer even if its travel is also centred; a step of 0.1 goes on to
        // the isCentred test.
        if (row.kind == ParameterKind::toggle)
            out << "\t\tlv2:portProperty lv2:toggled ;\n";
        else if (row.kind == ParameterKind::choice)
            out << "\t\tlv2:portProperty lv2:integer , lv2:enumeration ;\n";
        else if (row.travel.step >= 1.0f)
            out << "\t\tlv2:portProperty lv2:integer ;\n";
        else if (row.travel.isCentred())
            out << "\t\tlv2:portProperty pprop:logarithmic ;\n";

        // The separators hang on the index: the first entry opens the statement, later ones follow
        // a comma and the last adds the semicolon. Three choices give the values 0, 1 and 2; no
        // choices give no line at all.
        for (int i = 0; i < row.choices.count; ++i)
            out << (i == 0 ? "\t\tlv2:scalePoint " : " , ") << "[ rdfs:label " << quoted (row.choices.names[i])
                << " ; rdf:value " << i << " ]" << (i + 1 == row.choices.count ? " ;\n" : "");
    }

    void writeMeterPort (std::ostream& out, const MeterRow& row)
    {
        out << "\t\ta lv2:OutputPort , lv2:ControlPort ;\n"
            << "\t\tlv2:index " << portOf (row.meter) << " ;\n"
            << "\t\tlv2:symbol " << quoted (row.symbol) << " ;\n"
            << "\t\tlv2:name " << quoted (row.name) << " ;\n"
            << "\t\tlv2:default " << number (row.defaultValue) << " ;\n"
            << "\t\tlv2:minimum " << number (row.minimum) << " ;\n"
            << "\t\tlv2:maximum " << number (row.maximum) << " ;\n";

        // The meter table already holds the vocabulary's own unit names, so unlike a parameter's
        // unit this one is not translated.
        if (*row.unit != '\0')
            out << "\t\tunits:unit units:" << row.unit << " ;\n";

        if (row.toggled)
            out << "\t\tlv2:portProperty lv2:toggled ;\n";
    }

    void writeLatencyPort (std::ostream& out)
    {
        out << "\t\ta lv2:OutputPort , lv2:ControlPort ;\n"
            << "\t\tlv2:index " << latencyPort << " ;\n"
            << "\t\tlv2:symbol \"latency\" ;\n"
            << "\t\tlv2:name \"Latency\" ;\n"
            << "\t\tlv2:designation lv2:latency ;\n"
            << "\t\tlv2:default 0 ;\n"
            << "\t\tlv2:minimum 0 ;\n"
            << "\t\tlv2:maximum 0 ;\n"
            << "\t\tunits:unit units:frame ;\n"
            << "\t\tlv2:portProperty lv2:reportsLatency , lv2:integer , pprop:notOnGUI ;\n";
    }

    // writeEach must call the open it is given before every port, the first included. Two ports
    // come out as "lv2:port [" first "] , [" second "] .". With no call at all the closing bracket
    // would have no partner.
    template <typename Write>
    void writePortList (std::ostream& out, Write&& writeEach)
    {
        bool first = true;
        // Captures by reference, so the copy that writeEach receives still shares this one flag.
        const auto open = [&out, &first]
        {
            out << (first ? "\tlv2:port [\n" : "\t] , [\n");
            first = false;
        };
        writeEach (open);
        // The full stop ends the plug-in's whole statement, so the port list has to come last in
        // it.
        out << "\t] .\n";
    }

    void writeGroups (std::ostream& out)
    {
        out << pluginPart ("input_group_1") << "\n\ta pg:InputGroup , pg:StereoGroup ;\n"
            << "\tlv2:symbol \"input\" ;\n\trdfs:label \"Input\" .\n\n"
            << pluginPart ("input_group_2") << "\n\ta pg:InputGroup , pg:StereoGroup ;\n"
            << "\tlv2:symbol \"sidechain\" ;\n\trdfs:label \"Sidechain\" ;\n"
            << "\tpg:sideChainOf " << pluginPart ("input_group_1") << " .\n\n"
            << pluginPart ("output_group_1") << "\n\ta pg:OutputGroup , pg:StereoGroup ;\n"
            << "\tlv2:symbol \"output\" ;\n\trdfs:label \"Output\" ;\n"
            << "\tpg:source " << pluginPart ("input_group_1") << " .\n\n";
    }

    void writeUi (std::ostream& out, const std::string& binaryName)
    {
        out << uri (uiUri) << "\n\ta ui:X11UI ;\n"
            << "\tlv2:binary <" << binaryName << "> ;\n"
            << "\tlv2:requiredFeature ui:idleInterface , ui:parent ;\n"
            << "\tlv2:optionalFeature ui:resize , ui:touch , urid:map , <http://lv2plug.in/ns/ext/instance-access> ;\n"
            << "\tlv2:extensionData ui:idleInterface , ui:resize";

        // Asks the host to send the interface this meter's value as a float. The semicolon stands
        // before each entry, so the full stop after the loop closes the statement whatever the
        // number of meters.
        for (const auto& row : meterRows)
            out << " ;\n\tui:portNotification [ ui:plugin " << pluginNode() << " ; lv2:symbol " << quoted (row.symbol)
                << " ; ui:protocol ui:floatProtocol ]";

        out << " .\n";
    }
} // namespace

std::string manifest (const std::string& binaryName)
{
    std::ostringstream out;
    out << prefixes << pluginNode() << "\n\ta lv2:Plugin ;\n\tlv2:binary <" << binaryName << "> ;\n"
        << "\trdfs:seeAlso <qor-narve.ttl> .\n\n"
        << uri (uiUri) << "\n\ta ui:X11UI ;\n\tlv2:binary <" << binaryName << "> ;\n"
        << "\trdfs:seeAlso <qor-narve.ttl> .\n";

    NarveProcessor processor;

    // Numbered from 1: program 0 becomes preset1. presets() counts the same way, and the nodes
    // must agree for a host to find the values.
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        out << "\n"
            << pluginPart (("preset" + std::to_string (i + 1)).c_str()) << "\n\ta pset:Preset ;\n"
            << "\tlv2:appliesTo " << pluginNode() << " ;\n"
            << "\trdfs:label " << quoted (processor.getProgramName (i).toStdString()) << " ;\n"
            << "\trdfs:seeAlso <presets.ttl> .\n";

    return out.str();
}

std::string pluginDescription (const std::string& binaryName)
{
    std::ostringstream out;
    out << prefixes;
    // The inline display is the host's extension, which no vocabulary the host loads defines.
    out << "<" << queueDrawUri << "> a lv2:Feature .\n<" << inlineDisplayUri << "> a lv2:ExtensionData .\n\n";
    writeGroups (out);
    writeUi (out, binaryName);

    // This statement about the plug-in stays open until writePortList ends it, so nothing about
    // another subject may be written in between.
    out << "\n"
        << pluginNode() << "\n\ta lv2:Plugin , lv2:CompressorPlugin , doap:Project ;\n"
        << "\tdoap:name " << quoted (identity::productName) << " ;\n"
        << "\tdoap:license <" << licence << "> ;\n"
        << "\tdoap:homepage <" << makerSite::address << "> ;\n"
        << "\tdoap:maintainer [ a foaf:Organization ; foaf:name " << quoted (identity::makerName)
        << " ; foaf:homepage <" << makerSite::address << "> ] ;\n"
        << "\tlv2:minorVersion 0 ;\n\tlv2:microVersion 0 ;\n"
        << "\tlv2:optionalFeature lv2:hardRTCapable , urid:map , <" << queueDrawUri << "> ;\n"
        << "\tlv2:extensionData state:interface , <" << inlineDisplayUri << "> ;\n"
        << "\tui:ui " << uri (uiUri) << " ;\n"
        << "\tpg:mainInput " << pluginPart ("input_group_1") << " ;\n"
        << "\tpg:mainOutput " << pluginPart ("output_group_1") << " ;\n";

    // The order of writing is free, because each port carries its own index, from its row, portOf
    // or latencyPort.
    writePortList (out,
                   [&out] (auto open)
                   {
                       for (const auto& row : audioPorts)
                       {
                           open();
                           writeAudioPort (out, row);
                       }

                       for (const auto& row : meterRows)
                       {
                           open();
                           writeMeterPort (out, row);
                       }

                       open();
                       writeLatencyPort (out);

                       for (const auto& row : parameterRows::table)
                       {
                           open();
                           writeParameterPort (out, row);
                       }
                   });
    return out.str();
}

namespace
{
    /** Whether the program sets the parameter: every parameter that presets reset, and
        those the preset names (External Sidechain, which the factory presets turn off). */
    bool setByProgram (PresetBank& bank, int program, const char* id)
    {
        const auto& values = bank.getFactoryPresets()[static_cast<size_t> (program)].values;
        const auto named =
            std::any_of (values.begin(), values.end(), [id] (const auto& entry) { return entry.first == id; });
        // An exempt parameter that the preset does not name is left out, so choosing the preset in
        // a host keeps its present setting.
        return named || ! bank.isPresetExempt (id);
    }
} // namespace

std::string presets()
{
    std::ostringstream out;
    out << prefixes << uri (presetNameKey) << "\n\ta rdf:Property ;\n\trdfs:label \"preset name\" ;\n"
        << "\trdfs:comment \"The name of the preset in effect, which the plug-in saves with its state.\" ;\n"
        << "\trdfs:range atom:String .\n\n";
    NarveProcessor processor;
    auto& bank = processor.getPresetBank();

    for (int i = 0; i < processor.getNumPrograms(); ++i)
    {
        // The values the program sets: everything but what presets leave alone.
        processor.setCurrentProgram (i);
        out << pluginPart (("preset" + std::to_string (i + 1)).c_str()) << "\n\ta pset:Preset ;\n"
            << "\tlv2:appliesTo " << pluginNode() << " ;\n"
            << "\trdfs:label " << quoted (processor.getProgramName (i).toStdString()) << " ;\n"
            << "\tstate:state [ " << uri (presetNameKey) << " " << quoted (bank.getCurrentPresetName().toStdString())
            << " ] ;\n\tlv2:port ";
        // Empty for the first entry written and a comma after that, so skipped parameters leave no
        // stray comma.
        const char* separator = "";

        for (const auto& row : parameterRows::table)
        {
            if (! setByProgram (bank, i, row.id))
                continue;

            // Read back from the processor after the program was set, so parameters that presets
            // reset without naming them are included. The raw value is in real units, like the
            // port's limits, not scaled to 0 to 1.
            const auto value = processor.getParameterTree().getRawParameterValue (row.id)->load();
            out << separator << "[ lv2:symbol " << quoted (row.id) << " ; pset:value " << number (value) << " ]";
            separator = " ,\n\t\t";
        }

        out << " .\n\n";
    }

    return out.str();
}
} // namespace qor::lv2bundle
