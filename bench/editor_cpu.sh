#!/usr/bin/env bash
# The CPU that plug-in editors cost while audio runs: each editor in its own host on a
# virtual X server (software rendering), a JACK dummy server feeding it pink noise at
# -18 dBFS RMS (or a steady 440 Hz sine at -18 dBFS RMS), the host process's CPU time
# over 8 s as % of one core, the median of 3 rounds that run every row in turn.
#
# Usage: bench/editor_cpu.sh [--before BUILD_DIR] [--rounds N] [--shots DIR] [--rows REGEX] BUILD_DIR
#   BUILD_DIR   a build folder with the LV2 and Standalone targets built (Release)
#   --before    an older build folder: each of its rows runs next to the same row of
#               BUILD_DIR, and the table shows "before → after"
#   --rounds    rounds to take the median of (3)
#   --shots     keep a screenshot of each editor from the first round there
#   --rows      measure only the rows that match this extended regular expression
#               (rows are named kind:theme:width[:signal], as in qn_rows below)
#
# Rows: the QOR-NARVE LV2 editor in jalv.gtk3 at 660, 1100 and 1760 px wide in the dark
# and the light theme, and with the steady sine; the standalone program (dark, 1100 px,
# on JACK) with its window mapped and unmapped; ZamCompX2's editor in jalv.gtk3 and Calf
# Compressor's in jalv.qt5 at their own sizes; QOR-NARVE and ZamCompX2 in headless jalv,
# the cost of the DSP and the host alone. A benchmark, not a test: ctest does not run it.
# Its tools are Debian packages that scripts/install-deps.sh installs.
set -euo pipefail

usage() { echo "usage: $0 [--before BUILD_DIR] [--rounds N] [--shots DIR] [--rows REGEX] BUILD_DIR" >&2; exit 2; }

before="" rounds=3 shots="" only="."
while [ $# -gt 1 ]; do
    case "$1" in
        --before) before="$2"; shift 2 ;;
        --rounds) rounds="$2"; shift 2 ;;
        --shots) shots="$2"; shift 2 ;;
        --rows) only="$2"; shift 2 ;;
        *) usage ;;
    esac
done
[ $# -eq 1 ] || usage
after="$1"

uri="https://korvi.audio/plugins/qor-narve"
zam_uri="urn:zamaudio:ZamCompX2"
calf_uri="http://calf.sourceforge.net/plugins/Compressor"
settle_s=2 window_s=8 timeout_s=30
ticks_per_s="$(getconf CLK_TCK)"

for tool in jalv jalv.gtk3 jalv.qt5 jackd jack_wait jack_lsp jack_connect jack-play Xvfb xdotool \
    xwininfo xprop import sox stdbuf; do
    command -v "$tool" > /dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

builds=()
[ -z "$before" ] || builds+=(before)
builds+=(after)

work="$(mktemp -d)"
pids=()

stop_all()
{
    for pid in "${pids[@]}"; do
        kill "$pid" 2> /dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2> /dev/null || true
    done
    rm -rf "$work"
}
trap stop_all EXIT

fail()
{
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/}" >&2; grep -v dconf "$log" | tail -n 20 >&2; }
    done
    exit 1
}

# Polls a command until it succeeds, for at most timeout_s seconds.
await()
{
    local what="$1" tries=$((timeout_s * 10))
    shift
    until "$@" > /dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "no $what after $timeout_s s"
        sleep 0.1
    done
}

# Each build's bundle is copied, so that a rebuild meanwhile changes nothing, into a
# folder of its own: the two carry the same URI.
for build in "${builds[@]}"; do
    if [ "$build" = before ]; then dir="$before"; else dir="$after"; fi
    artefacts="$dir/QorNarve_artefacts/Release"
    [ -f "$artefacts/LV2/QOR-NARVE.lv2/manifest.ttl" ] || fail "no LV2 bundle in $artefacts/LV2"
    [ -x "$artefacts/Standalone/QOR-NARVE" ] || fail "no standalone program in $artefacts/Standalone"
    mkdir -p "$work/$build/lv2"
    cp -R "$artefacts/LV2/QOR-NARVE.lv2" "$work/$build/lv2/"
    cp "$artefacts/Standalone/QOR-NARVE" "$work/$build/QOR-NARVE"
done

# The editors and hosts keep their settings there, never in the real user's folders.
. "$(dirname "$0")/../scripts/lib/scratch_home.sh"
. "$(dirname "$0")/../scripts/lib/x11_windows.sh"
use_scratch_home "$work/home"
GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
export GSETTINGS_BACKEND NO_AT_BRIDGE
# The editor's own settings folder (source/editor/UserFiles.cpp).
qor_settings="$HOME/Documents/OSKAVO/QOR"
mkdir -p "$qor_settings"

# The two inputs: 50 s (longer than one measurement) brought to -18 dBFS RMS.
make_signal()
{
    local raw="$work/raw.wav" rms
    sox -V1 -n -r 48000 -c 2 -b 32 -e floating-point "$raw" synth 50 "${@:2}"
    rms="$(sox -V1 "$raw" -n stats 2>&1 | awk '$1 == "RMS" && $2 == "lev" { print $4; exit }')"
    sox -V1 "$raw" "$work/$1.wav" gain "$(awk -v r="$rms" 'BEGIN { print -18 - r }')"
    rm "$raw"
}
make_signal noise pinknoise
make_signal sine sine 440

# A virtual X server on a free display well above :0, kept as it is between clients.
server_up() { [ -S "/tmp/.X11-unix/X$1" ] || ! kill -0 "$2" 2> /dev/null; }
DISPLAY=""
for number in $(seq 120 199); do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -noreset -screen 0 2560x1600x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    await "X server on :$number" server_up "$number" "$xvfb_pid"
    if kill -0 "$xvfb_pid" 2> /dev/null; then
        pids+=("$xvfb_pid")
        DISPLAY=":$number"
        break
    fi
done
[ -n "$DISPLAY" ] || fail "no X display free from :120 to :199"
export DISPLAY
# Atoms that JUCE looks up but that a server without a window manager has not named yet.
for atom in WM_PROTOCOLS WM_STATE _NET_WM_STATE; do
    xprop -root -f QOR_BENCH_ATOMS 32a -set QOR_BENCH_ATOMS "$atom"
done

# The pointer in a corner that no window reaches, lest it hover over a control.
xdotool mousemove 2559 1599

# A JACK server of this run's own, on the dummy backend.
JACK_DEFAULT_SERVER="qor-editor-cpu-$$"
JACK_NO_AUDIO_RESERVATION=1 JACK_NO_START_SERVER=1
export JACK_DEFAULT_SERVER JACK_NO_AUDIO_RESERVATION JACK_NO_START_SERVER
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
pids+=("$!")
jack_wait -s "$JACK_DEFAULT_SERVER" -w -t "$timeout_s" > /dev/null 2>&1 || fail "the JACK server did not start"

jack_has_port() { jack_lsp 2> /dev/null | grep -qxF "$1"; }

# A JACK client's first two audio inputs (its main pair), in the order JACK lists them.
audio_inputs()
{
    jack_lsp -p -t "$1:" 2> /dev/null | awk '
        /^[^ \t]/ { port = $0 } /properties: input/ { input = port }
        /audio/ && input == port { print port; input = "" }' | head -n 2
}

has_two_inputs() { [ "$(audio_inputs "$1" | wc -l)" -eq 2 ]; }

# The host process's CPU time so far, user and system, in clock ticks (the fields after
# the command name, which is in parentheses).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# The X window that a process shows, visible.
window_of() { xdotool search --onlyvisible --pid "$1" 2> /dev/null | head -n 1; }

# An editor of the given width somewhere in the window's tree.
has_editor_of_width()
{
    xwininfo -tree -id "$1" | grep -Eq "^ *0x[0-9a-f]+ .* $2x[0-9]+\+"
}

# A window itself, as "id width height x y".
own_window()
{
    xwininfo -id "$1" | awk '
        /Window id:/ { id = $4 } /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print id " " w " " h " " x " " y }'
}

window_is_wide() { [ "$(own_window "$1" | cut -d ' ' -f 2)" = "$2" ]; }

# Ends a process and waits for it: TERM, and KILL should it outlast timeout_s.
stop_pid()
{
    local pid="$1" tries=$((timeout_s * 10))
    kill -TERM "$pid" 2> /dev/null || true
    while kill -0 "$pid" 2> /dev/null && ! grep -q '^[0-9]* (.*) Z' "/proc/$pid/stat" 2> /dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || { kill -KILL "$pid" 2> /dev/null || true; break; }
        sleep 0.1
    done
    wait "$pid" 2> /dev/null || true
    local kept=() p
    for p in "${pids[@]}"; do [ "$p" = "$pid" ] || kept+=("$p"); done
    pids=("${kept[@]}")
}

# One measurement: row, build ("before", "after" or "peer") and round.
# Sets pct to the % of one core that the host process took over the window.
measure()
{
    local row="$1" build="$2" round="$3" kind theme width signal_arg signal=noise client=host ports=() pid
    local lv2_path="/usr/lib/lv2" win="" geometry="" player t0 t1 n0 n1
    IFS=: read -r kind theme width signal_arg <<< "$row"
    [ -z "${signal_arg:-}" ] || signal="$signal_arg"
    [ "$build" = peer ] || lv2_path="$work/$build/lv2:/usr/lib/lv2"

    if [ "$build" != peer ]; then
        printf '%s\n' "$theme" > "$qor_settings/theme.txt"
        printf '%s\n' "$width" > "$qor_settings/window_QOR-NARVE.txt"
    fi

    local plugin="$uri"
    case "$kind" in zam-*) plugin="$zam_uri" ;; calf-*) plugin="$calf_uri" ;; esac
    # jalv's lines unbuffered: the script reads its JACK name from them.
    case "$kind" in
        *-gtk) LV2_PATH="$lv2_path" stdbuf -oL jalv.gtk3 -n "$client" -x "$plugin" > "$work/host.log" 2>&1 & ;;
        *-qt) LV2_PATH="$lv2_path" stdbuf -oL jalv.qt5 -n "$client" -x "$plugin" > "$work/host.log" 2>&1 & ;;
        *-none)
            # Headless jalv reads commands from its input: a pipe that it holds open
            # itself, so that the read waits for good.
            rm -f "$work/host.in" && mkfifo "$work/host.in"
            LV2_PATH="$lv2_path" stdbuf -oL jalv -n "$client" -x "$plugin" 0<> "$work/host.in" > "$work/host.log" 2>&1 & ;;
        qn-standalone*)
            # The framework's standalone settings: JACK's ports, the input not muted.
            cat > "$XDG_CONFIG_HOME/QOR-NARVE.settings" << 'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000.0" audioDeviceBufferSize="256"/>
  </VALUE>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
EOF
            client="QOR-NARVE"
            "$work/$build/QOR-NARVE" > "$work/host.log" 2>&1 & ;;
        *) fail "unknown row $row" ;;
    esac
    pid=$!
    pids+=("$pid")
    # jalv.qt5 names its JACK client after the plug-in whatever -n says: jalv prints it.
    case "$kind" in
        qn-standalone*) ;;
        *)
            await "JACK name of $row" grep -q '^JACK Name:' "$work/host.log"
            client="$(sed -n 's/^JACK Name: *//p' "$work/host.log" | head -n 1)" ;;
    esac

    await "audio inputs of $row" has_two_inputs "$client"
    mapfile -t ports < <(audio_inputs "$client")

    case "$kind" in
        *-none) ;;
        *)
            await "window of $row" window_of "$pid"
            win="$(window_of "$pid")"
            # The embedded editor at the width asked for; the standalone's window draws a
            # 4 px border around its editor.
            case "$kind" in
                qn-gtk) await "$width px editor of $row" has_editor_of_width "$win" "$width" ;;
                qn-standalone*) await "$width px editor of $row" window_is_wide "$win" "$((width + 8))" ;;
            esac
            # What a screenshot shows: QOR-NARVE's editor, or the peer's whole host window.
            case "$kind" in
                qn-gtk) geometry="$(deepest_window "$win")" ;;
                *) geometry="$(own_window "$win")" ;;
            esac ;;
    esac
    [ "$kind" != qn-standalone-unmapped ] || xdotool windowunmap --sync "$win"

    jack-play -n "player-$$" -u "$work/$signal.wav" > "$work/player.log" 2>&1 &
    player=$!
    pids+=("$player")
    await "player's ports" jack_has_port "player-$$:out_2"
    jack_connect "player-$$:out_1" "${ports[0]}"
    jack_connect "player-$$:out_2" "${ports[1]}"

    sleep "$settle_s"
    if [ -n "$shots" ] && [ "$round" -eq 1 ] && [ -n "$geometry" ] && [ "$kind" != qn-standalone-unmapped ]; then
        mkdir -p "$shots"
        read -r _ w h x y <<< "$geometry"
        import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shots/$build-${row//:/-}.png"
    fi

    t0="$(cpu_ticks "$pid")" n0="$(date +%s%N)"
    sleep "$window_s"
    t1="$(cpu_ticks "$pid")" n1="$(date +%s%N)"

    stop_pid "$player"
    stop_pid "$pid"
    echo "$row $build $round ${geometry:-none}" >> "$work/sizes"
    pct="$(awk -v t="$((t1 - t0))" -v hz="$ticks_per_s" -v ns="$((n1 - n0))" 'BEGIN { printf "%.1f", 100 * t / hz / (ns / 1e9) }')"
}

# Rows as "kind:theme:width[:signal]" (the peers' as their kind alone); the peers run once
# a round, QOR-NARVE's rows once per build.
qn_rows=(
    qn-gtk:dark:660 qn-gtk:dark:1100 qn-gtk:dark:1760
    qn-gtk:light:660 qn-gtk:light:1100 qn-gtk:light:1760
    qn-gtk:dark:1100:sine qn-gtk:dark:1760:sine
    qn-standalone-mapped:dark:1100 qn-standalone-unmapped:dark:1100
    qn-none:dark:1100
)
peer_rows=(zam-gtk calf-qt zam-none)

for round in $(seq 1 "$rounds"); do
    for row in "${qn_rows[@]}"; do
        grep -Eq -- "$only" <<< "$row" || continue
        for build in "${builds[@]}"; do
            measure "$row" "$build" "$round"
            echo "round $round: $row ($build) $pct %" >&2
            echo "$row $build $pct" >> "$work/results"
        done
    done
    for row in "${peer_rows[@]}"; do
        grep -Eq -- "$only" <<< "$row" || continue
        measure "$row" peer "$round"
        echo "round $round: $row $pct %" >&2
        echo "$row peer $pct" >> "$work/results"
    done
done

# The median of a row's rounds for one build.
median()
{
    awk -v row="$1" -v build="$2" '$1 == row && $2 == build { print $3 }' "$work/results" | sort -n |
        awk '{ v[NR] = $1 } END { if (NR == 0) exit; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

cell()
{
    local row="$1" a b
    if [ "${row%%-*}" != qn ]; then median "$row" peer; return; fi
    b="$(median "$row" after)"
    # A row that --rows left out stays empty.
    [ -n "$b" ] || return 0
    if [ -n "$before" ]; then a="$(median "$row" before)"; echo "$a → $b"; else echo "$b"; fi
}

table_row()
{
    local label="$1" c660="$2" c1100="$3" c1760="$4" own="${5:-}"
    printf '| %s | %s | %s | %s | %s |\n' "$label" \
        "${c660:+$(cell "$c660")}" "${c1100:+$(cell "$c1100")}" "${c1760:+$(cell "$c1760")}" "${own:+$(cell "$own")}"
}

echo
echo "% of one core over ${window_s} s, median of $rounds interleaved rounds; pink noise at -18 dBFS RMS unless said"
[ -z "$before" ] || echo "QOR-NARVE's rows as before → after ($before → $after); the peers' are measured once a round"
echo
echo "| Editor | 660 px | 1100 px | 1760 px | own size / none |"
echo "| --- | --- | --- | --- | --- |"
table_row "QOR-NARVE LV2, jalv.gtk3, dark" qn-gtk:dark:660 qn-gtk:dark:1100 qn-gtk:dark:1760
table_row "QOR-NARVE LV2, jalv.gtk3, light" qn-gtk:light:660 qn-gtk:light:1100 qn-gtk:light:1760
table_row "QOR-NARVE LV2, jalv.gtk3, dark, steady 440 Hz sine" "" qn-gtk:dark:1100:sine qn-gtk:dark:1760:sine
table_row "QOR-NARVE standalone (JACK), dark, window mapped" "" qn-standalone-mapped:dark:1100 ""
table_row "QOR-NARVE standalone (JACK), dark, window unmapped" "" qn-standalone-unmapped:dark:1100 ""
table_row "QOR-NARVE, editor closed (headless jalv)" "" "" "" qn-none:dark:1100
table_row "ZamCompX2, jalv.gtk3" "" "" "" zam-gtk
table_row "Calf Compressor, jalv.qt5" "" "" "" calf-qt
table_row "ZamCompX2, editor closed (headless jalv)" "" "" "" zam-none
echo
echo "Editor windows seen (row build round: id width height x y):"
sort -u -k1,2 "$work/sizes" | sed 's/^/    /'
