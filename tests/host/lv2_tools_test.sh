#!/bin/sh
# The built LV2 bundle in Debian's LV2 tools, as hosts meet it:
#
# - lv2ls and lv2info (lilv-utils) find and describe it: name, class, maker, homepage and
#   licence; six audio ports, the sidechain's optional and marked as one; one input
#   control port per parameter with the symbol, name, range, default, unit and switch or
#   choice of the renderer's parameter table (qor-narve-render --list-params), in its
#   order; the meters as output control ports; the latency port; the factory presets.
# - lv2_validate (lv2-dev, on sord_validate from sordi) finds no error in its Turtle files.
# - lv2apply (lilv-utils) renders a mono take (fed to every audio input, the sidechain's
#   too) one frame per run: compressed at threshold -40 dB and ratio 10, untouched at
#   threshold 0 dB; sox measures the second half of each.
# - jalv (jalv) runs it headless on a JACK dummy server (jackd2), fed the tone of
#   jack_simple_client: its controls show the real values, the parameter table's
#   defaults; "set threshold -30" deepens the gain reduction on the meter ports and
#   lowers the output that jack_rec records; a factory preset sets the preset file's
#   values and leaves the output level alone.
#
# Usage: lv2_tools_test.sh <path of QOR-NARVE.lv2> <path of qor-narve-render>
set -eu

bundle="$1"
renderer="$2"
uri="https://korvi.audio/plugins/qor-narve"
failures=0

fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for entry in lv2ls:lilv-utils lv2info:lilv-utils lv2apply:lilv-utils lv2_validate:lv2-dev sord_validate:sordi \
    sordi:sordi sox:sox jalv:jalv jackd:jackd2 jack_wait:jackd2 jack_lsp:jackd2 jack_connect:jackd2 \
    jack_simple_client:jackd2 jack_rec:jackd2 stdbuf:coreutils; do
    command -v "${entry%%:*}" >/dev/null ||
        { echo "FAIL: ${entry%%:*} missing (Debian package ${entry#*:}; scripts/install-deps.sh installs it)" >&2; exit 1; }
done

[ -f "$bundle/manifest.ttl" ] || { echo "FAIL: no bundle at $bundle" >&2; exit 1; }
bundle="$(cd "$bundle" && pwd)"

work="$(mktemp -d)"
pids=""
# Ends what the test started, the last first: the JACK clients before their server.
cleanup()
{
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# The tools write nothing into the real user's folders.
. "$(dirname "$0")/../../scripts/lib/scratch_home.sh"
use_scratch_home "$work/home"

# lilv knows the plug-in classes from the LV2 core bundle (lv2-dev):
# only that one goes beside the plug-in, so that lv2ls lists nothing else.
core="$(for dir in /usr/lib/lv2 /usr/lib/*/lv2; do [ -d "$dir/core.lv2" ] && echo "$dir/core.lv2"; done | head -n 1)"
[ -n "$core" ] || { echo "FAIL: no LV2 core bundle (Debian package lv2-dev)" >&2; exit 1; }
mkdir "$work/core-bundles"
ln -s "$core" "$work/core-bundles/core.lv2"
LV2_PATH="$(dirname "$bundle"):$work/core-bundles"
export LV2_PATH

# Polls a command every 0.1 s until it succeeds, for at most the given seconds.
await()
{
    local what="$1" tries=$(($2 * 10))
    shift 2
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { fail "timed out waiting for $what"; return 1; }
        sleep 0.1
    done
}

# Whether two numbers are within a tolerance of each other; false for an empty value.
near()
{
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { exit !(a != "" && b != "" && a - b <= t && b - a <= t) }'
}

at_least()
{
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a != "" && b != "" && a >= b) }'
}

plus()
{
    awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'
}

# ---------------------------------------------------------------------------------------
# The renderer's parameter table, one line per parameter:
# id, name, minimum, maximum, step, unit, default and choices, separated by "|".

"$renderer" --list-params > "$work/params.txt" || { echo "FAIL: the renderer lists no parameters" >&2; exit 1; }
awk '
    function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
    NR == 1 {
        n = index($0, "NAME"); r = index($0, "RANGE"); u = index($0, "UNIT")
        d = index($0, "DEFAULT"); c = index($0, "CHOICES")
        next
    }
    {
        split(trim(substr($0, r, u - r)), range, " ")
        split(trim(substr($0, d, c - d)), def, " ")
        printf "%s|%s|%s|%s|%s|%s|%s|%s\n", trim(substr($0, 1, n - 1)), trim(substr($0, n, r - n)),
            range[1], range[3], range[5], trim(substr($0, u, d - u)), def[1], trim(substr($0, c))
    }' "$work/params.txt" > "$work/params.tsv"
parameter_count="$(wc -l < "$work/params.tsv")"
[ "$parameter_count" -gt 0 ] || { echo "FAIL: the renderer's parameter table is empty" >&2; exit 1; }

# ---------------------------------------------------------------------------------------
# lv2ls and lv2info.

lv2ls > "$work/list"
[ "$(cat "$work/list")" = "$uri" ] || fail "lv2ls lists '$(cat "$work/list")' instead of the one URI $uri"

lv2info "$uri" > "$work/info" || { echo "FAIL: lv2info cannot describe $uri" >&2; exit 1; }
lv2info -p "$work/description.ttl" "$uri" > /dev/null
sordi -i turtle -o ntriples "$work/description.ttl" > "$work/description.nt"

field()
{
    sed -n "s/^[[:space:]]*$1:[[:space:]]*//p" "$work/info" | head -n 1
}

[ "$(field Name)" = "QOR-NARVE" ] || fail "name is '$(field Name)'"
[ "$(field Class)" = "Compressor Plugin" ] || fail "class is '$(field Class)'"
[ "$(field Author)" = "KORVI" ] || fail "author is '$(field Author)'"
[ "$(field 'Author Homepage')" = "https://korvi.audio" ] || fail "author homepage is '$(field 'Author Homepage')'"
[ -z "$(field 'Author Email')" ] || fail "author e-mail is '$(field 'Author Email')'"
grep -qF "<$uri> <http://usefulinc.com/ns/doap#license> <https://spdx.org/licenses/GPL-3.0-or-later> ." \
    "$work/description.nt" || fail "no GPL-3.0-or-later licence"
grep -qF "<$uri> <http://usefulinc.com/ns/doap#homepage> <https://korvi.audio> ." "$work/description.nt" ||
    fail "no homepage"

# Every port of lv2info's listing as one line: index, symbol, name, |types|, minimum,
# maximum, default, |properties|, designation, the scale points' labels in the order
# of their values 0, 1, ... ("?" where the values are not those) and the group, separated
# by tabs.
awk '
    function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
    function short(s) { sub(/^.*#/, "", s); return s }
    function flush(    i, labels) {
        if (port == "")
            return
        labels = ""
        for (i = 0; i < points; i++)
            labels = labels ((i in label) ? label[i] : "?") "|"
        printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", port, symbol, name, types, minimum, maximum, def,
            props, designation, labels, group
    }
    /^\tPort [0-9]+:/ {
        flush()
        port = $2; sub(/:/, "", port)
        symbol = name = minimum = maximum = def = designation = group = ""
        types = props = "|"; points = 0; split("", label); current = ""
        next
    }
    port == "" { next }
    {
        line = trim($0)
        if (line == "")
            next
        if (line ~ /^-?[0-9.]+ = "/) {
            value = line; sub(/ = .*/, "", value)
            text = line; sub(/^[^"]*"/, "", text); sub(/"$/, "", text)
            if (value == int(value) && value >= 0) label[value] = text
            points++
            next
        }
        if (line ~ /^[A-Z][A-Za-z ]*:/) {
            current = line; sub(/:.*/, "", current)
            line = trim(substr(line, index(line, ":") + 1))
        }
        if (current == "Type") types = types short(line) "|"
        else if (current == "Properties") props = props short(line) "|"
        else if (current == "Symbol") symbol = line
        else if (current == "Name") name = line
        else if (current == "Minimum") minimum = line
        else if (current == "Maximum") maximum = line
        else if (current == "Default") def = line
        else if (current == "Designation") designation = short(line)
        else if (current == "Group") { group = line; sub(/^.*:/, "", group) }
    }
    END { flush() }' "$work/info" > "$work/ports.tsv"

# A column of the port with this symbol (2 symbol, 3 name, 4 types, ...).
port_field()
{
    awk -F '\t' -v symbol="$1" -v column="$2" '$2 == symbol { print $column; exit }' "$work/ports.tsv"
}

has()
{
    case "$(port_field "$1" "$2")" in *"|$3|"*) return 0 ;; esac
    return 1
}

# The LV2 unit of a port, from lilv's description of the plug-in; empty when it has none.
unit_of()
{
    awk -v symbol="\"$1\"" '
        $2 == "<http://lv2plug.in/ns/lv2core#symbol>" && $3 == symbol { node = $1 }
        $2 == "<http://lv2plug.in/ns/extensions/units#unit>" { unit[$1] = $3 }
        END { u = unit[node]; sub(/^<.*#/, "", u); sub(/>$/, "", u); print u }' "$work/description.nt"
}

# The audio ports: stereo in, the stereo sidechain, stereo out, at the indices and with
# the symbols release 1.0.0 had.
index=0
while read -r symbol direction group; do
    [ "$(port_field "$symbol" 1)" = "$index" ] || fail "audio port '$symbol' is at index '$(port_field "$symbol" 1)' instead of $index"
    has "$symbol" 4 AudioPort && has "$symbol" 4 "${direction}Port" || fail "port '$symbol' is not an audio $direction port"
    [ "$(port_field "$symbol" 11)" = "$group" ] || fail "port '$symbol' is in the group '$(port_field "$symbol" 11)' instead of $group"
    index=$((index + 1))
done <<EOF
audio_in_1 Input input_group_1
audio_in_2 Input input_group_1
audio_in_3 Input input_group_2
audio_in_4 Input input_group_2
audio_out_1 Output output_group_1
audio_out_2 Output output_group_1
EOF
for symbol in audio_in_3 audio_in_4; do
    has "$symbol" 8 isSideChain || fail "port '$symbol' is not marked as a sidechain"
    has "$symbol" 8 connectionOptional || fail "port '$symbol' is not optional"
done
[ "$(port_field audio_in_3 3)" = "Sidechain L" ] || fail "port audio_in_3 is named '$(port_field audio_in_3 3)'"
[ "$(port_field audio_in_4 3)" = "Sidechain R" ] || fail "port audio_in_4 is named '$(port_field audio_in_4 3)'"
for symbol in audio_in_1 audio_in_2 audio_out_1 audio_out_2; do
    ! has "$symbol" 8 isSideChain && ! has "$symbol" 8 connectionOptional ||
        fail "main port '$symbol' is marked as a sidechain or optional"
done

# After the audio ports the output control ports, the meters and the latency, so that
# nothing a host sets stands where release 1.0.0 had its control ports (6 to 10): hosts
# that keep controls by index hand those back to a session of that release.
while IFS='|' read -r symbol name minimum maximum default unit toggled; do
    [ "$(port_field "$symbol" 1)" = "$index" ] || fail "meter '$symbol' is at index '$(port_field "$symbol" 1)' instead of $index"
    [ "$(port_field "$symbol" 3)" = "$name" ] || fail "meter '$symbol' is named '$(port_field "$symbol" 3)' instead of '$name'"
    has "$symbol" 4 ControlPort && has "$symbol" 4 OutputPort || fail "meter '$symbol' is not an output control port"
    near "$(port_field "$symbol" 5)" "$minimum" 0.0001 && near "$(port_field "$symbol" 6)" "$maximum" 0.0001 &&
        near "$(port_field "$symbol" 7)" "$default" 0.0001 ||
        fail "meter '$symbol' runs $(port_field "$symbol" 5) .. $(port_field "$symbol" 6) from $(port_field "$symbol" 7)"
    [ "$(unit_of "$symbol")" = "$unit" ] || fail "meter '$symbol' has the unit '$(unit_of "$symbol")' instead of '$unit'"
    if [ -n "$toggled" ]; then has "$symbol" 8 toggled || fail "meter '$symbol' is not toggled"; fi
    index=$((index + 1))
done <<EOF
gain_reduction|Gain Reduction|0|60|0|db|
input_peak|Input Peak|-120|12|-120|db|
output_peak|Output Peak|-120|12|-120|db|
detector_level|Detector Level|-120|12|-120|db|
gate_gain|Gate Gain|-80|0|0|db|
gate_open|Gate Open|0|1|1||toggled
EOF

[ "$(port_field latency 1)" = "$index" ] || fail "the latency port is at index '$(port_field latency 1)' instead of $index"
has latency 4 ControlPort && has latency 4 OutputPort || fail "the latency port is not an output control port"
has latency 8 reportsLatency || fail "the latency port does not report latency"
[ "$(port_field latency 9)" = latency ] || fail "the latency port's designation is '$(port_field latency 9)'"
[ "$(field 'Has latency')" = "yes, reported by port $index" ] || fail "lv2info says 'Has latency: $(field 'Has latency')'"
index=$((index + 1))

# Then one input control port per parameter, in the renderer's order.
# Its unit is the LV2 one of the renderer's (none for a ratio); a switch (choices off,
# on) is toggled; a choice is an integer enumeration whose scale points carry its index;
# a whole-numbered parameter is an integer.
lv2_unit()
{
    case "$1" in
        dB) echo db ;;
        ms) echo ms ;;
        %) echo pc ;;
        *) echo "" ;;
    esac
}

while IFS='|' read -r id name minimum maximum step unit default choices; do
    [ -n "$(port_field "$id" 2)" ] || { fail "no port for parameter '$id'"; index=$((index + 1)); continue; }
    [ "$(port_field "$id" 1)" = "$index" ] || fail "port '$id' is at index '$(port_field "$id" 1)' instead of $index"
    [ "$(port_field "$id" 3)" = "$name" ] || fail "port '$id' is named '$(port_field "$id" 3)' instead of '$name'"
    has "$id" 4 ControlPort && has "$id" 4 InputPort || fail "port '$id' is not an input control port"
    near "$(port_field "$id" 5)" "$minimum" 0.0001 || fail "port '$id' starts at '$(port_field "$id" 5)' instead of $minimum"
    near "$(port_field "$id" 6)" "$maximum" 0.0001 || fail "port '$id' ends at '$(port_field "$id" 6)' instead of $maximum"
    near "$(port_field "$id" 7)" "$default" 0.0001 || fail "port '$id' defaults to '$(port_field "$id" 7)' instead of $default"
    [ "$(unit_of "$id")" = "$(lv2_unit "$unit")" ] ||
        fail "port '$id' has the unit '$(unit_of "$id")' instead of '$(lv2_unit "$unit")' for '$unit'"

    expected_points=""
    case "$choices" in
        "off, on")
            has "$id" 8 toggled || fail "switch '$id' is not toggled"
            ! has "$id" 8 enumeration || fail "switch '$id' is an enumeration"
            ;;
        "")
            ! has "$id" 8 toggled && ! has "$id" 8 enumeration || fail "port '$id' is toggled or an enumeration"
            if [ "$step" = 1 ]; then
                has "$id" 8 integer || fail "whole-numbered port '$id' is not an integer"
            else
                ! has "$id" 8 integer || fail "port '$id' of step $step is an integer"
            fi
            ;;
        *)
            has "$id" 8 enumeration && has "$id" 8 integer || fail "choice '$id' is not an integer enumeration"
            ! has "$id" 8 toggled || fail "choice '$id' is toggled"
            expected_points="$(echo "$choices" | awk -F ', ' '{ for (i = 1; i <= NF; i++) printf "%s|", $i }')"
            ;;
    esac
    [ "$(port_field "$id" 10)" = "$expected_points" ] ||
        fail "scale points of '$id' are '$(port_field "$id" 10)' instead of '$expected_points'"
    index=$((index + 1))
done < "$work/params.tsv"

ports="$(wc -l < "$work/ports.tsv")"
[ "$ports" -eq "$index" ] || fail "$ports ports instead of $index"
[ "$(grep -c '|AudioPort|' "$work/ports.tsv")" -eq 6 ] || fail "$(grep -c '|AudioPort|' "$work/ports.tsv") audio ports instead of 6"
[ "$(grep -c '|AtomPort|' "$work/ports.tsv")" -eq 0 ] || fail "the plug-in has atom ports"

# The factory presets, as the renderer lists them.
"$renderer" --list-presets | sed 's/^ *[0-9]*  //' | sort > "$work/presets.expected"
awk '/^\tPresets:/ { on = 1; sub(/^\tPresets:[ \t]*/, ""); if ($0 != "") print; next }
    on && /^\t[ \t]+[^ \t]/ { sub(/^[ \t]+/, ""); print; next }
    on { exit }' "$work/info" | sort > "$work/presets.listed"
[ -s "$work/presets.expected" ] && cmp -s "$work/presets.expected" "$work/presets.listed" ||
    fail "lv2info lists the presets '$(tr '\n' ',' < "$work/presets.listed")' instead of '$(tr '\n' ',' < "$work/presets.expected")'"

# ---------------------------------------------------------------------------------------
# lv2_validate checks the bundle's Turtle against the LV2 vocabularies lv2-dev installs.

lv2_validate "$bundle"/*.ttl > "$work/validate.log" 2>&1 || true
if ! grep -q "^Found 0 errors among" "$work/validate.log" || grep -q "error:" "$work/validate.log"; then
    fail "lv2_validate finds errors in the bundle's Turtle files"
    sed 's/^/    /' "$work/validate.log" >&2
fi

# ---------------------------------------------------------------------------------------
# lv2apply: a mono take, two seconds of a 440 Hz tone peaking at -6 dBFS.

rms_of_second_half()
{
    sox -V1 "$1" -n trim 1 stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }'
}

sox -n -r 48000 -c 1 -b 32 -e floating-point "$work/take.wav" synth 2 sine 440 gain -6
take_rms="$(rms_of_second_half "$work/take.wav")"

# Renders the take with these controls into the file; its RMS goes to applied_rms.
apply_plugin()
{
    output="$work/$1"
    shift
    lv2apply -i "$work/take.wav" -o "$output" "$@" "$uri" > "$work/lv2apply.log" 2>&1 ||
        { fail "lv2apply $* fails"; sed 's/^/    /' "$work/lv2apply.log" >&2; return 1; }
    [ "$(soxi -V1 -c "$output")" -eq 2 ] && [ "$(soxi -V1 -s "$output")" -eq 96000 ] ||
        { fail "lv2apply $* writes $(soxi -V1 -c "$output") channels of $(soxi -V1 -s "$output") frames"; return 1; }
    applied_rms="$(rms_of_second_half "$output")"
}

if apply_plugin compressed.wav -c threshold -40 -c ratio 10 && compressed="$applied_rms" &&
    apply_plugin untouched.wav -c threshold 0 && untouched="$applied_rms"; then
    at_least "$take_rms" "$(plus "$compressed" 20)" ||
        fail "at threshold -40 dB and ratio 10 the take's RMS goes from $take_rms to $compressed dBFS, not 20 dB down"
    near "$untouched" "$take_rms" 0.1 ||
        fail "at threshold 0 dB the take's RMS goes from $take_rms to $untouched dBFS"
fi

# ---------------------------------------------------------------------------------------
# jalv on a JACK dummy server of this test's own, fed jack_simple_client's tone
# (peaking at -14 dBFS).

server="qor-lv2-tools-$$"
JACK_DEFAULT_SERVER="$server"
JACK_NO_START_SERVER=1
export JACK_DEFAULT_SERVER JACK_NO_START_SERVER

jackd --no-realtime -n "$server" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
pids="$! $pids"
jack_wait -s "$server" -w -t 10 > /dev/null 2>&1 || true

# Whether a child process has ended (a zombie until it is waited for).
has_ended()
{
    [ ! -e "/proc/$1" ] || grep -q '^[0-9]* (.*) Z' "/proc/$1/stat"
}

jack_has_port()
{
    jack_lsp 2>/dev/null | grep -qx "$1"
}

jalv_log="$work/jalv.log"
mkfifo "$work/jalv.in"

# How many of jalv's lines match a pattern, and what it printed last for a control.
jalv_lines()
{
    sed 's/^\(> \)*//' "$jalv_log" | grep -c -- "$1" || true
}

jalv_value()
{
    sed 's/^\(> \)*//' "$jalv_log" | sed -n "s/^$1 = //p" | tail -n 1
}

printed_more()
{
    [ "$(jalv_lines "$1")" -gt "$2" ]
}

# Sends jalv a command and waits for its answer, the end of which matches the pattern.
ask_jalv()
{
    local count
    count="$(jalv_lines "$2")"
    echo "$1" >&3
    await "jalv's answer to '$1'" 10 printed_more "$2" "$count"
}

meter_at_least()
{
    ask_jalv monitors '^gate_open = ' && at_least "$(jalv_value "$1")" "$2"
}

meter_at_most()
{
    ask_jalv monitors '^gate_open = ' && at_least "$2" "$(jalv_value "$1")"
}


# The controls jalv shows against the values a table of "id value" lines gives.
check_controls()
{
    label="$1"
    mismatches=""
    while read -r id value; do
        near "$(jalv_value "$id")" "$value" 0.0001 || mismatches="$mismatches $id ($(jalv_value "$id"), not $value)"
    done
    [ -z "$mismatches" ] || fail "$label, jalv's controls differ:$mismatches"
}

# Records a second of the plug-in's output; its RMS goes to recorded_rms.
record_output()
{
    jack_rec -f "$work/$1" -d 1 qor:audio_out_1 qor:audio_out_2 > "$work/jack_rec.log" 2>&1 ||
        { fail "jack_rec cannot record the plug-in's output"; sed 's/^/    /' "$work/jack_rec.log" >&2; return 1; }
    recorded_rms="$(sox -V1 "$work/$1" -n stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')"
}

run_jalv()
{
    if ! jack_wait -s "$server" -c > /dev/null 2>&1; then
        fail "the JACK dummy server does not start"
        sed 's/^/    /' "$work/jackd.log" >&2
        return 1
    fi

    stdbuf -oL jalv -n qor -x "$uri" < "$work/jalv.in" > "$jalv_log" 2>&1 &
    jalv_pid=$!
    pids="$jalv_pid $pids"
    # Should jalv end early, a command to it fails instead of ending this script.
    trap '' PIPE
    exec 3> "$work/jalv.in"
    # jalv shows the controls when it starts.
    await "jalv's ports" 10 jack_has_port qor:audio_out_2 && await "jalv's controls" 10 printed_more '^output = ' 0 ||
        return 1
    cut -d '|' -f 1,7 "$work/params.tsv" | tr '|' ' ' > "$work/defaults.values"
    check_controls "at the start" < "$work/defaults.values"

    jack_simple_client tone > "$work/tone.log" 2>&1 3>&- &
    pids="$! $pids"
    await "the tone's ports" 10 jack_has_port tone:output2 || return 1
    jack_connect tone:output1 qor:audio_in_1 && jack_connect tone:output2 qor:audio_in_2 ||
        { fail "cannot connect the tone to jalv"; return 1; }
    # The meters are read after a second of the tone, on the compressor's steady state.
    await "the tone on the input meter" 10 meter_at_least input_peak -20 || return 1
    record_output before.wav || return 1
    rms_before="$recorded_rms"
    ask_jalv monitors '^gate_open = ' || return 1
    reduction_before="$(jalv_value gain_reduction)" output_before="$(jalv_value output_peak)"

    # 12 dB deeper into a 4:1 compressor: 9 dB more gain reduction, 9 dB less output.
    ask_jalv "set threshold -30" '^threshold = ' || return 1
    await "the gain reduction to grow by 6 dB from $reduction_before dB" 10 \
        meter_at_least gain_reduction "$(plus "$reduction_before" 6)" &&
        await "the output meter to fall by 6 dB from $output_before dBFS" 10 \
            meter_at_most output_peak "$(plus "$output_before" -6)" || return 1
    record_output after.wav || return 1
    rms_after="$recorded_rms"
    at_least "$rms_before" "$(plus "$rms_after" 6)" ||
        fail "at threshold -30 dB the recorded output goes from an RMS of $rms_before to $rms_after dBFS"
    ask_jalv controls '^output = ' || return 1
    sed 's/^threshold .*/threshold -30/' "$work/defaults.values" > "$work/edited.values"
    check_controls "after 'set threshold -30'" < "$work/edited.values"

    # A factory preset: the renderer's preset file holds its values, without the output.
    "$renderer" --save-preset "$work/trap-tight.qorp" --preset "Trap Tight" > /dev/null
    sed -n 's/.*<P id="\([a-z]*\)" v="\([^"]*\)".*/\1 \2/p' "$work/trap-tight.qorp" > "$work/trap-tight.values"
    ask_jalv "set output 3" '^output = ' && ask_jalv presets ' (Trap Tight)$' || return 1
    preset="$(sed -n 's/^\(> \)*\([^ ]*\) (Trap Tight)$/\2/p' "$jalv_log" | tail -n 1)"
    ask_jalv "preset $preset" '^output = ' && ask_jalv controls '^output = ' || return 1
    ! grep -q "^output " "$work/trap-tight.values" || fail "the preset file sets the output level"
    echo "output 3" >> "$work/trap-tight.values"
    check_controls "after the preset 'Trap Tight'" < "$work/trap-tight.values"

    # At the end of its input jalv quits, and the plug-in with it.
    exec 3>&-
    await "jalv to quit at the end of its input" 10 has_ended "$jalv_pid" || return 1
    wait "$jalv_pid" || fail "jalv ends with the status $?"
}

if ! run_jalv; then
    echo "--- jalv's output" >&2
    sed 's/^/    /' "$jalv_log" >&2 2>/dev/null || true
fi

# The binary exports its two descriptors and nothing else that another plug-in in the
# same host process could bind to.
exports="$(nm -D --defined-only "$bundle/libQOR-NARVE.so" | awk '{ print $3 }' | sort | tr '\n' ' ')"
[ "$exports" = "lv2_descriptor lv2ui_descriptor " ] || fail "the binary exports '$exports'"

if [ "$failures" -ne 0 ]; then
    echo "--- lv2info $uri" >&2
    cat "$work/info" >&2
    exit 1
fi

echo "lv2ls, lv2info, lv2_validate, lv2apply and jalv run $uri as expected: the take's RMS $take_rms dBFS, $compressed dBFS at threshold -40 dB and ratio 10, $untouched dBFS at 0 dB; on JACK, gain reduction $reduction_before dB and a recorded RMS of $rms_before dBFS at the default threshold, $(jalv_value gain_reduction) dB and $rms_after dBFS at -30 dB"
