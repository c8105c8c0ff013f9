#!/bin/sh
# Debian's lilv tools see the built LV2 bundle through LV2_PATH.
# Usage: lv2_tools_test.sh <path of QOR-NARVE.lv2>
set -eu

bundle="$1"
uri="https://korvi.audio/plugins/qor-narve"
failures=0

fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in lv2ls lv2info; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (Debian package lilv-utils)" >&2; exit 1; }
done

[ -f "$bundle/manifest.ttl" ] || { echo "FAIL: no bundle at $bundle" >&2; exit 1; }

LV2_PATH="$(dirname "$bundle")"
export LV2_PATH
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

lv2ls > "$work/list"
[ "$(cat "$work/list")" = "$uri" ] || fail "lv2ls lists '$(cat "$work/list")' instead of the one URI $uri"

lv2info "$uri" > "$work/info" || { echo "FAIL: lv2info cannot describe $uri" >&2; exit 1; }
lv2info -p "$work/description.ttl" "$uri" > /dev/null

field()
{
    sed -n "s/^[[:space:]]*$1:[[:space:]]*//p" "$work/info" | head -n 1
}

[ "$(field Name)" = "QOR-NARVE" ] || fail "name is '$(field Name)'"
[ "$(field Author)" = "KORVI" ] || fail "author is '$(field Author)'"

# The audio ports: stereo in, the stereo sidechain, stereo out.
# JUCE adds the atom ports that carry the parameters and three control ports.
for symbol in audio_in_1 audio_in_2 audio_in_3 audio_in_4 audio_out_1 audio_out_2 in out latency freeWheeling enabled; do
    grep -q "^[[:space:]]*Symbol:[[:space:]]*$symbol\$" "$work/info" || fail "no port '$symbol'"
done

count()
{
    grep -c "$1" "$work/info" || true
}

[ "$(count '^[[:space:]]*Symbol:')" -eq 11 ] || fail "$(count '^[[:space:]]*Symbol:') ports instead of 11"
[ "$(count 'lv2core#AudioPort')" -eq 6 ] || fail "$(count 'lv2core#AudioPort') audio ports instead of 6"
[ "$(count 'lv2core#ControlPort')" -eq 3 ] || fail "$(count 'lv2core#ControlPort') control ports instead of 3"
[ "$(count "Group:[[:space:]]*$uri:input_group_2")" -eq 2 ] || fail "the sidechain group does not hold two ports"

# JUCE's LV2 client reads every audio input on each run: no audio port may be left
# unconnected, the sidechain's neither.
optional_audio="$(awk '
    /^[[:space:]]*Port [0-9]+:/ { audio = 0 }
    /lv2core#AudioPort/ { audio = 1 }
    /^[[:space:]]*Symbol:/ { symbol = $2 }
    audio && /lv2core#connectionOptional/ { printf "%s ", symbol }' "$work/info")"
[ -z "$optional_audio" ] || fail "audio ports marked connectionOptional: $optional_audio"

# A choice's scale points carry the values a host sends for it, in the parameter's own
# range. lv2info does not show a patch parameter's scale points, so they come from the
# description itself, as "label=value|" pairs.
scale_points()
{
    awk -v subject="plug:$1" '
        $0 == subject { on = 1; next }
        on && /rdfs:label/ { label = $0; sub(/^[^"]*"/, "", label); sub(/".*$/, "", label) }
        on && /rdf:value/ { printf "%s=%s|", label, $2 }
        on && /\.[[:space:]]*$/ { exit }' "$bundle/dsp.ttl"
}

check_scale_points()
{
    [ "$(scale_points "$1")" = "$2" ] || fail "scale points of '$1' are '$(scale_points "$1")' instead of '$2'"
}

check_scale_points mode "COMP=0|GATE=1|COMP + GATE=2|"
check_scale_points style "CLEAN=0|PUNCH=1|OPTO=2|"
check_scale_points extsc "Off=0|On=1|"

# The sixteen parameters are patch properties, not control ports: lv2info lists them
# only in the plug-in description it writes.
awk '/patch#writable/ { on = 1 } on { print } on && /;[[:space:]]*$/ { exit }' "$work/description.ttl" > "$work/writable"

for id in mode style threshold ratio attack release knee makeup autorel gatethr gaterange gatehold schpf extsc mix output; do
    grep -q "<$uri:$id>" "$work/writable" || fail "parameter '$id' is not writable"
done

[ "$(grep -o "<$uri:[a-z]*>" "$work/writable" | wc -l)" -eq 16 ] || fail "not exactly sixteen writable parameters"

if [ "$failures" -ne 0 ]; then
    echo "--- lv2info $uri" >&2
    cat "$work/info" >&2
    exit 1
fi

echo "lv2ls and lv2info describe $uri as expected"
