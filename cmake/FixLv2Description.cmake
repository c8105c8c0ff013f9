# Corrects the dsp.ttl that JUCE 7.0.5's LV2 client writes into the bundle (through
# juce_lv2_helper, after each link of the LV2 target). Its writer has two faults:
#
# - Scale points of an enumerated parameter carry normalised values 0 ... 1, while the
#   parameter's lv2:minimum and lv2:maximum, and the values the client takes from hosts,
#   are in real units: a host shows the last choice for index 1 of three and sends 0.5
#   when the user picks it. Each scale point of a non-toggled enumeration gets its real
#   value, minimum + i * (maximum - minimum) / (count - 1). Toggles (0 ... 1) are right.
# - The ports of a bus that is off by default are marked lv2:connectionOptional, yet the
#   client's run() copies every audio input through its port pointer, so a host that
#   leaves them unconnected crashes it. The mark goes: hosts then connect those ports.
#
# It also fills in what the writer leaves out or empty, so that hosts show it:
#
# - the plug-in class (LV2_CLASS, e.g. lv2:CompressorPlugin) beside lv2:Plugin;
# - the licence and homepage (LV2_LICENSE, LV2_HOMEPAGE) and the maker's homepage
#   instead of the empty <> addresses, which resolve to the description file itself;
# - the unit of each parameter that has one in the LV2 units vocabulary (LV2_UNITS,
#   "id=unit,id=unit", e.g. "attack=ms", or the output of the program LV2_UNITS_PROGRAM);
# - the names of the sidechain bus's ports: "<group name> L" and "<group name> R"
#   instead of "Audio In 3" and "Audio In 4" (LV2_SIDECHAIN_GROUP names the group).
#
# Usage: cmake -DDSP_TTL=<bundle>/dsp.ttl [-DLV2_CLASS=... ...] -P FixLv2Description.cmake
# Values come from scale point positions and every addition is made once, so running
# it twice changes nothing more.

cmake_minimum_required(VERSION 3.22)

if(NOT EXISTS "${DSP_TTL}")
    message(FATAL_ERROR "FixLv2Description: no LV2 description at '${DSP_TTL}'")
endif()

# The integer that follows `property` in one statement of the description.
function(qor_lv2_integer_property statement property out_var)
    if(NOT statement MATCHES "${property} ([^ \t\n;]+)")
        message(FATAL_ERROR "FixLv2Description: an enumeration without ${property}:\n${statement}")
    endif()

    set(value "${CMAKE_MATCH_1}")

    if(NOT value MATCHES "^-?[0-9]+$")
        message(FATAL_ERROR "FixLv2Description: ${property} ${value} of an enumeration is not an integer")
    endif()

    set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

# Gives the scale points of one enumerated parameter statement their real values.
function(qor_lv2_fix_scale_points statement_var)
    set(statement "${${statement_var}}")
    qor_lv2_integer_property("${statement}" "lv2:minimum" minimum)
    qor_lv2_integer_property("${statement}" "lv2:maximum" maximum)

    string(REGEX MATCHALL "rdf:value " points "${statement}")
    list(LENGTH points count)
    math(EXPR steps "${count} - 1")
    math(EXPR span "${maximum} - ${minimum}")

    if(steps LESS 1)
        message(FATAL_ERROR "FixLv2Description: an enumeration with fewer than two scale points:\n${statement}")
    endif()

    math(EXPR remainder "${span} % ${steps}")

    if(NOT remainder EQUAL 0)
        message(FATAL_ERROR "FixLv2Description: ${count} scale points do not divide ${minimum} ... ${maximum}")
    endif()

    set(fixed "")
    set(rest "${statement}")
    set(index 0)

    while(index LESS count)
        string(FIND "${rest}" "rdf:value " start)
        math(EXPR start "${start} + 10")
        string(SUBSTRING "${rest}" 0 ${start} head)
        string(SUBSTRING "${rest}" ${start} -1 rest)
        string(FIND "${rest}" " ;" end)
        string(SUBSTRING "${rest}" ${end} -1 rest)

        math(EXPR value "${minimum} + ${index} * ${span} / ${steps}")
        string(APPEND fixed "${head}${value}")
        math(EXPR index "${index} + 1")
    endwhile()

    set(${statement_var} "${fixed}${rest}" PARENT_SCOPE)
endfunction()

# Adds `line` (a property of the subject) after the subject's first line, unless the
# statement already holds it.
function(qor_lv2_add_property statement_var line)
    set(statement "${${statement_var}}")
    string(FIND "${statement}" "${line}" existing)

    if(existing EQUAL -1)
        string(FIND "${statement}" "\n" end)
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${statement}" 0 ${end} head)
        string(SUBSTRING "${statement}" ${end} -1 tail)
        set(${statement_var} "${head}\t${line}\n${tail}" PARENT_SCOPE)
    endif()
endfunction()

# The plug-in's class, licence, homepage and maker.
function(qor_lv2_fix_plugin statement_var)
    set(statement "${${statement_var}}")

    if(DEFINED LV2_CLASS)
        string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin , ${LV2_CLASS} ;" statement "${statement}")
    endif()

    if(DEFINED LV2_LICENSE)
        qor_lv2_add_property(statement "doap:license <${LV2_LICENSE}> ;")
    endif()

    if(DEFINED LV2_HOMEPAGE)
        qor_lv2_add_property(statement "doap:homepage <${LV2_HOMEPAGE}> ;")
        string(REPLACE "foaf:homepage <> ;" "foaf:homepage <${LV2_HOMEPAGE}> ;" statement "${statement}")
    endif()

    # An e-mail address of its own the maker has not.
    string(REPLACE "\t\tfoaf:mbox <> ;\n" "" statement "${statement}")
    set(${statement_var} "${statement}" PARENT_SCOPE)
endfunction()

# The sidechain group's ports get the group's name and their side. The blocks are
# split off with their semicolons masked, which would otherwise split the list.
function(qor_lv2_name_sidechain_ports statement_var group)
    string(ASCII 1 semicolon)
    string(REPLACE ";" "${semicolon}" text "${${statement_var}}")
    string(REGEX MATCHALL "\\[[^][]*\\]" blocks "${text}")

    foreach(block IN LISTS blocks)
        if(block MATCHES "pg:group plug:${group} ${semicolon}" AND block MATCHES "port-groups#(left|right)>")
            set(side L)

            if(CMAKE_MATCH_1 STREQUAL "right")
                set(side R)
            endif()

            string(REGEX REPLACE "lv2:name \"[^\"]*\"" "lv2:name \"${LV2_SIDECHAIN_NAME} ${side}\"" named "${block}")
            string(REPLACE "${block}" "${named}" text "${text}")
        endif()
    endforeach()

    string(REPLACE "${semicolon}" ";" text "${text}")
    set(${statement_var} "${text}" PARENT_SCOPE)
endfunction()

# Units by parameter ID.
if(DEFINED LV2_UNITS_PROGRAM)
    execute_process(COMMAND "${LV2_UNITS_PROGRAM}" OUTPUT_VARIABLE LV2_UNITS OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE qor_units_result)

    if(NOT qor_units_result EQUAL 0 OR LV2_UNITS STREQUAL "")
        message(FATAL_ERROR "FixLv2Description: ${LV2_UNITS_PROGRAM} gives no units (${qor_units_result})")
    endif()
endif()

string(REPLACE "," ";" qor_lv2_units "${LV2_UNITS}")

file(READ "${DSP_TTL}" description)

# The symbol of the sidechain's port group, found by its name.
set(qor_lv2_sidechain_group "")

if(DEFINED LV2_SIDECHAIN_NAME)
    if(NOT description MATCHES "plug:([a-z_0-9]+)\n\ta pg:InputGroup ;\n\tlv2:name \"${LV2_SIDECHAIN_NAME}\" ;")
        message(FATAL_ERROR "FixLv2Description: no input group named '${LV2_SIDECHAIN_NAME}'")
    endif()

    set(qor_lv2_sidechain_group "${CMAKE_MATCH_1}")
endif()

# The writer ends every statement with a blank line.
set(fixed "")
set(rest "${description}")

while(NOT rest STREQUAL "")
    string(FIND "${rest}" "\n\n" end)

    if(end EQUAL -1)
        set(statement "${rest}")
        set(rest "")
    else()
        math(EXPR end "${end} + 2")
        string(SUBSTRING "${rest}" 0 ${end} statement)
        string(SUBSTRING "${rest}" ${end} -1 rest)
    endif()

    string(FIND "${statement}" "a lv2:Parameter" parameter)
    string(FIND "${statement}" "lv2:enumeration" enumeration)
    string(FIND "${statement}" "lv2:toggled" toggled)

    if(parameter GREATER -1 AND enumeration GREATER -1 AND toggled EQUAL -1)
        qor_lv2_fix_scale_points(statement)
    endif()

    if(parameter GREATER -1)
        foreach(entry IN LISTS qor_lv2_units)
            string(REPLACE "=" ";" entry "${entry}")
            list(GET entry 0 id)
            list(GET entry 1 unit)

            if(statement MATCHES "^plug:${id}\n")
                qor_lv2_add_property(statement "units:unit units:${unit} ;")
            endif()
        endforeach()
    endif()

    if(statement MATCHES "\n\ta lv2:Plugin ;" OR statement MATCHES "\n\ta lv2:Plugin , ")
        qor_lv2_fix_plugin(statement)

        if(NOT qor_lv2_sidechain_group STREQUAL "")
            qor_lv2_name_sidechain_ports(statement "${qor_lv2_sidechain_group}")
        endif()
    endif()

    string(APPEND fixed "${statement}")
endwhile()

# Only the audio ports of optional buses carry the mark on a line of its own.
string(REPLACE "\t\tlv2:portProperty lv2:connectionOptional ;\n" "" fixed "${fixed}")

if(NOT fixed STREQUAL description)
    file(WRITE "${DSP_TTL}" "${fixed}")
endif()
