#!/bin/sh
# Ardour keeps a QOR-NARVE setting across saving and reopening a session, for the VST3
# and for the LV2: a session with one audio track and the plug-in on it, the factory
# preset "Trap Tight", then Threshold -10 dB and Ratio 2.0 on top; saved, reopened in a
# new Ardour process and read back there, and three seconds of the track rendered
# before and after. Ardour runs headless (ardour7-lua on bookworm, ardour8-lua on trixie)
# on its Dummy backend, whose tone feeds the track.
#
# Ardour's own controls of all sixteen parameters (what its generic editor and automation
# lanes show) must hold the values the plug-in saved, before saving and after reopening:
# the VST3's normalised (normalised_values turns the saved values into a host's
# normalised ones), the LV2's control ports in the parameters' own units.
#
# Then Ardour reopens the session that release 1.0.0's LV2 saved
# (tests/host/fixtures/ardour-lv2-1.0.0, copied), with this bundle: the plug-in must
# hold the values it saved then and sound as it did.
#
# Usage: ardour_session_test.sh <path of QOR-NARVE.vst3> <path of QOR-NARVE.lv2> <normalised_values>
#
# Skips (exit 0) when neither is installed (Debian package ardour).
set -eu

if [ $# -ne 3 ]; then
    echo "usage: $0 <path of QOR-NARVE.vst3> <path of QOR-NARVE.lv2> <normalised_values>" >&2
    exit 2
fi

vst3_bundle="$1"
lv2_bundle="$2"
normalised_values="$3"
here="$(cd "$(dirname "$0")" && pwd)"
lua_script="$here/ardour_session_test.lua"

ardour_lua="$(command -v ardour8-lua || command -v ardour7-lua || true)"
if [ -z "$ardour_lua" ]; then
    echo "SKIP: neither ardour8-lua nor ardour7-lua is installed (Debian package ardour); the Ardour session test does not run"
    exit 0
fi

[ -d "$vst3_bundle" ] || { echo "FAIL: no VST3 bundle at $vst3_bundle" >&2; exit 1; }
[ -f "$lv2_bundle/manifest.ttl" ] || { echo "FAIL: no LV2 bundle at $lv2_bundle" >&2; exit 1; }
[ -f "$lua_script" ] || { echo "FAIL: $lua_script is missing" >&2; exit 1; }

# Debian's ardour*-lua is a wrapper that starts luasession from Ardour's library folder,
# where the VST3 scanner lives too.
ardour_libs="$(sed -n 's|^exec \(.*\)/luasession.*|\1|p' "$ardour_lua" | head -n 1)"
scanner="$ardour_libs/ardour-vst3-scanner"
[ -x "$scanner" ] || { echo "FAIL: no ardour-vst3-scanner beside Ardour's luasession ($scanner)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Ardour writes its configuration, caches and plug-in scan results there.
. "$here/../../scripts/lib/scratch_home.sh"
use_scratch_home "$work/home"

# Copies of the bundles, so that a rebuild during the run changes nothing. Ardour adds
# VST3_PATH to its VST3 folders when it sets up a fresh configuration, and finds LV2
# bundles along LV2_PATH.
mkdir -p "$work/vst3" "$work/lv2"
cp -R "$vst3_bundle" "$work/vst3/QOR-NARVE.vst3"
cp -R "$lv2_bundle" "$work/lv2/QOR-NARVE.lv2"
VST3_PATH="$work/vst3"
LV2_PATH="$work/lv2"
export VST3_PATH LV2_PATH

# ardour*-lua only reads the VST3 scan cache, which the scanner writes, and it takes
# the cache only when the cache is newer than the module: the copy gets an old time.
find "$work/vst3" -exec touch -t 200001010000 {} +
if ! LD_LIBRARY_PATH="$ardour_libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    "$scanner" -q -f "$work/vst3/QOR-NARVE.vst3" > "$work/vst3-scan.log" 2>&1; then
    echo "FAIL: Ardour's VST3 scanner rejects the bundle" >&2
    cat "$work/vst3-scan.log" >&2
    exit 1
fi

failures=0
passes=0

fail()
{
    echo "FAIL [$label]: $*" >&2
    failures=$((failures + 1))
}

value()
{
    sed -n "s/^QOR $1=//p" "$log" | tail -n 1
}

# Whether two numbers are within a tolerance of each other; false for an empty value.
near()
{
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { exit !(a != "" && a != "?" && a - b <= t && b - a <= t) }'
}

parameters="mode style threshold ratio attack release knee makeup autorel gatethr gaterange gatehold schpf extsc mix
output"

# Ardour's control of each parameter against the plug-in's saved value: both normalised
# for the VST3, both in the parameter's units for the LV2.
check_controls()
{
    what="$1" controls="$2" state="$3"
    expected=""
    for id in $parameters; do
        expected="$expected $id=$(value "${state}_$id")"
    done
    if [ "$format" = vst3 ]; then
        # shellcheck disable=SC2086 # one argument per parameter
        expected="$("$normalised_values" $expected)" || { fail "$what: cannot normalise the saved values"; return; }
    fi
    mismatches=""
    for line in $expected; do
        id="${line%%=*}"
        shown="$(value "${controls}_$id")"
        near "$shown" "${line#*=}" 0.001 || mismatches="$mismatches $id ($shown, plug-in ${line#*=})"
    done
    [ -z "$mismatches" ] || fail "$what, Ardour's controls differ from the plug-in's values:$mismatches"
}

# Runs one step of the Lua script; on failure shows what Ardour printed.
run_step()
{
    step="$1"
    log="$work/$session_name-$step.log"
    if ! timeout 120 "$ardour_lua" "$lua_script" "$step" "$format" "$session_dir" "$session_name" \
        > "$log" 2>&1 < /dev/null; then
        echo "FAIL [$label]: Ardour stopped in the $step step" >&2
        sed 's/^/    /' "$log" >&2
        failures=$((failures + 1))
        return 1
    fi
}

# A state value the plug-in saved, against what it should be.
check_state()
{
    session="$1" key="$2" expected="$3" what="$4"
    actual="$(value "$key")"
    near "$actual" "$expected" 0.05 || fail "$session: the plug-in's saved $what is '$actual' instead of $expected"
}

for format in vst3 lv2; do
    label="$format"
    failures_before=$failures
    session_name="qor-$format"
    session_dir="$work/sessions/$session_name"
    mkdir -p "$work/sessions"

    if run_step create; then
        near "$(value preset_threshold)" -22 0.05 && near "$(value preset_ratio)" 6 0.05 \
            || fail "after 'Trap Tight', Ardour shows Threshold $(value preset_threshold) dB and Ratio $(value preset_ratio) instead of -22.0 dB and 6.0"
        near "$(value set_threshold)" -10 0.05 && near "$(value set_ratio)" 2 0.05 \
            || fail "after the edits, Ardour shows Threshold $(value set_threshold) dB and Ratio $(value set_ratio) instead of -10.0 dB and 2.0"
        check_controls "after the preset and the edits" saved_control saved_state
        # The preset's other values show that the preset was chosen before the edits.
        [ "$(value saved_state_preset)" = "Trap Tight" ] \
            || fail "the saved session names the preset '$(value saved_state_preset)' instead of 'Trap Tight'"
        check_state "saved session" saved_state_threshold -10 "Threshold"
        check_state "saved session" saved_state_ratio 2 "Ratio"
        check_state "saved session" saved_state_attack 2 "Attack of 'Trap Tight'"
        check_state "saved session" saved_state_makeup 6 "Makeup of 'Trap Tight'"
        check_state "saved session" saved_state_gatethr -48 "Gate Threshold of 'Trap Tight'"
        saved_rms="$(value saved_render_rms_db)"

        if run_step reopen; then
            near "$(value reopened_threshold)" -10 0.05 && near "$(value reopened_ratio)" 2 0.05 \
                || fail "after reopening, Ardour shows Threshold $(value reopened_threshold) dB and Ratio $(value reopened_ratio) instead of -10.0 dB and 2.0"
            check_controls "after reopening" reopened_control reopened_state
            check_state "reopened session" reopened_state_threshold -10 "Threshold"
            check_state "reopened session" reopened_state_ratio 2 "Ratio"
            check_state "reopened session" reopened_state_makeup 6 "Makeup of 'Trap Tight'"

            rms="$(value reopened_render_rms_db)"
            peak="$(value reopened_render_peak_db)"
            awk -v s="$(value reopened_render_seconds)" 'BEGIN { exit !(s != "" && s >= 2.9) }' \
                || fail "the render of the reopened session lasts '$(value reopened_render_seconds)' s instead of 3 s"
            awk -v p="$peak" -v r="$rms" 'BEGIN { exit !(p != "" && r != "" && p > -40 && r > -50) }' \
                || fail "the render of the reopened session is silent (peak '$peak' dBFS, RMS '$rms' dBFS)"
            # The same tone through the same settings: the reopened session sounds like
            # the one that was saved.
            near "$rms" "$saved_rms" 0.5 \
                || fail "the reopened session renders at an RMS of $rms dBFS instead of the saved session's $saved_rms dBFS"
        fi
    fi

    if [ "$failures" -eq "$failures_before" ]; then
        passes=$((passes + 1))
        echo "PASS [$format]: Threshold $(value reopened_state_threshold) dB and Ratio $(value reopened_state_ratio) over 'Trap Tight' survive reopening; the render peaks at $(value reopened_render_peak_db) dBFS, RMS $(value reopened_render_rms_db) dBFS as before"
    fi
done

# Release 1.0.0's LV2 session, reopened with this bundle. Its framework client kept no
# port values, so Ardour's controls start at the defaults there; the plug-in plays and
# saves the state that release saved.
format=lv2
label="lv2, release 1.0.0's session"
failures_before=$failures
session_name="qor-lv2-1.0.0"
session_dir="$work/sessions/$session_name"
cp -R "$here/fixtures/ardour-lv2-1.0.0" "$session_dir"
if run_step reopen; then
    [ "$(value reopened_state_preset)" = "Trap Tight" ] \
        || fail "the reopened session names the preset '$(value reopened_state_preset)' instead of 'Trap Tight'"
    # The values the fixture's README lists.
    for entry in mode=2 style=0 threshold=-10 ratio=2 attack=2 release=50 knee=3 makeup=6 autorel=1 gatethr=-48 \
        gaterange=35 gatehold=50 schpf=1 extsc=0 mix=100 output=0; do
        check_state "reopened session" "reopened_state_${entry%%=*}" "${entry#*=}" "${entry%%=*}"
    done
    awk -v s="$(value reopened_render_seconds)" 'BEGIN { exit !(s != "" && s >= 2.9) }' \
        || fail "the render of the reopened session lasts '$(value reopened_render_seconds)' s instead of 3 s"
    # Release 1.0.0 rendered the same tone through the same settings at an RMS of -6.0 dBFS.
    near "$(value reopened_render_rms_db)" -6.0 0.5 \
        || fail "the reopened session renders at an RMS of $(value reopened_render_rms_db) dBFS instead of release 1.0.0's -6.0 dBFS"
fi
if [ "$failures" -eq "$failures_before" ]; then
    passes=$((passes + 1))
    echo "PASS [$label]: the plug-in holds the saved 'Trap Tight' with Threshold $(value reopened_state_threshold) dB and Ratio $(value reopened_state_ratio); the render peaks at $(value reopened_render_peak_db) dBFS, RMS $(value reopened_render_rms_db) dBFS as with release 1.0.0"
fi

echo "ardour session test: $passes passed, $((3 - passes)) failed"
[ "$failures" -eq 0 ]
