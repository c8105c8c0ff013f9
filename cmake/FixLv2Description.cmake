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
# Usage: cmake -DDSP_TTL=<bundle>/dsp.ttl -P FixLv2Description.cmake
# Values come from scale point positions, so running it twice changes nothing more.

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

file(READ "${DSP_TTL}" description)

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

    string(APPEND fixed "${statement}")
endwhile()

# Only the audio ports of optional buses carry the mark on a line of its own.
string(REPLACE "\t\tlv2:portProperty lv2:connectionOptional ;\n" "" fixed "${fixed}")

if(NOT fixed STREQUAL description)
    file(WRITE "${DSP_TTL}" "${fixed}")
endif()
