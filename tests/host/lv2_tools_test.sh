#!/bin/sh
# Debian's lilv tools see the built LV2 bundle through LV2_PATH.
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

for tool in lv2ls lv2info; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (Debian package lilv-utils)" >&2; exit 1; }
done

[ -f "$bundle/manifest.ttl" ] || { echo "FAIL: no bundle at $bundle" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# lilv knows the plug-in classes from the LV2 core bundle (lv2-dev):
# only that one goes beside the plug-in, so that lv2ls lists nothing else.
core="$(for dir in /usr/lib/lv2 /usr/lib/*/lv2; do [ -d "$dir/core.lv2" ] && echo "$dir/core.lv2"; done | head -n 1)"
[ -n "$core" ] || { echo "FAIL: no LV2 core bundle (Debian package lv2-dev)" >&2; exit 1; }
mkdir "$work/core-bundles"
ln -s "$core" "$work/core-bundles/core.lv2"
LV2_PATH="$(dirname "$bundle"):$work/core-bundles"
export LV2_PATH

lv2ls > "$work/list"
[ "$(cat "$work/list")" = "$uri" ] || fail "lv2ls lists '$(cat "$work/list")' instead of the one URI $uri"

lv2info "$uri" > "$work/info" || { echo "FAIL: lv2info cannot describe $uri" >&2; exit 1; }
lv2info -p "$work/description.ttl" "$uri" > /dev/null

field()
{
    sed -n "s/^[[:space:]]*$1:[[:space:]]*//p" "$work/info" | head -n 1
}

[ "$(field Name)" = "QOR-NARVE" ] || fail "name is '$(field Name)'"
[ "$(field Class)" = "Compressor Plugin" ] || fail "class is '$(field Class)'"
[ "$(field Author)" = "KORVI" ] || fail "author is '$(field Author)'"
[ "$(field 'Author Homepage')" = "https://korvi.audio" ] || fail "author homepage is '$(field 'Author Homepage')'"
[ -z "$(field 'Author Email')" ] || fail "author e-mail is '$(field 'Author Email')'"
grep -q "doap:license <https://spdx.org/licenses/GPL-3.0-or-later>" "$work/description.ttl" || fail "no GPL-3.0-or-later licence"
grep -q "doap:homepage <https://korvi.audio>" "$work/description.ttl" || fail "no homepage"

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

# The name lv2info shows for the port with this symbol.
port_name()
{
    awk -v symbol="$1" '
        /^[[:space:]]*Symbol:/ { on = ($2 == symbol) }
        on && /^[[:space:]]*Name:/ { sub(/^[[:space:]]*Name:[[:space:]]*/, ""); print; exit }' "$work/info"
}

[ "$(port_name audio_in_3)" = "Sidechain L" ] || fail "port audio_in_3 is named '$(port_name audio_in_3)'"
[ "$(port_name audio_in_4)" = "Sidechain R" ] || fail "port audio_in_4 is named '$(port_name audio_in_4)'"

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

# The unit of a parameter, from the LV2 units vocabulary; empty when it has none.
unit()
{
    awk -v subject="plug:$1" '
        $0 == subject { on = 1; next }
        on && /units:unit/ { sub(/^.*units:unit[[:space:]]+units:/, ""); sub(/[[:space:]]*;.*$/, ""); print }
        on && /\.[[:space:]]*$/ { exit }' "$bundle/dsp.ttl"
}

for entry in threshold=db ratio= attack=ms release=ms knee=db makeup=db gatethr=db gaterange=db gatehold=ms \
    mix=pc output=db mode= extsc=; do
    [ "$(unit "${entry%%=*}")" = "${entry#*=}" ] || fail "unit of '${entry%%=*}' is '$(unit "${entry%%=*}")' instead of '${entry#*=}'"
done

# A choice's scale points carry its index, as the processor's listing names the choices.
listed_choices()
{
    "$renderer" --list-params | awk -v id="$1" '$1 == id { print substr($0, 80) }' |
        awk -F ', ' '{ for (i = 1; i <= NF; i++) printf "%s=%d|", $i, i - 1 }'
}

for id in mode style; do
    [ -n "$(listed_choices "$id")" ] || fail "the renderer lists no choices of '$id'"
    check_scale_points "$id" "$(listed_choices "$id")"
done

check_scale_points extsc "Off=0|On=1|"

# The parameters are patch properties, not control ports: lv2info lists them only in the
# plug-in description it writes. Which they are, the processor's own listing says.
awk '/patch#writable/ { on = 1 } on { print } on && /;[[:space:]]*$/ { exit }' "$work/description.ttl" > "$work/writable"
ids="$("$renderer" --list-params | awk 'NR > 1 { print $1 }')"
[ -n "$ids" ] || fail "the renderer lists no parameters"

for id in $ids; do
    grep -q "<$uri:$id>" "$work/writable" || fail "parameter '$id' is not writable"
done

[ "$(grep -o "<$uri:[a-z]*>" "$work/writable" | wc -l)" -eq "$(echo "$ids" | wc -l)" ] ||
    fail "not exactly the processor's $(echo "$ids" | wc -l) parameters writable"

if [ "$failures" -ne 0 ]; then
    echo "--- lv2info $uri" >&2
    cat "$work/info" >&2
    exit 1
fi

echo "lv2ls and lv2info describe $uri as expected"
