#!/bin/sh
# How often each thread of a process hosting QOR-NARVE wakes while no editor is open,
# and what that costs in CPU, beside peer compressors in the same host.
#
# Usage: bench/idle_wakeups.sh <build folder> [lv2] [vst3] [standalone]
#   e.g. bench/idle_wakeups.sh build
# With no host named, it runs all three; it takes about three minutes.
# The build folder must hold the LV2, VST3 and Standalone artefacts (targets
# QorNarve_LV2, QorNarve_VST3, QorNarve_Standalone). Every tool it runs comes from
# scripts/install-deps.sh; a host that is missing leaves its rows out, saying so.
#
# For every thread it reads voluntary + involuntary context switches
# (/proc/PID/task/TID/status) and utime + stime (/proc/PID/task/TID/stat) at the start
# and the end of a 10 s window that begins 3 s after the host is up, and prints per
# thread its name, wake-ups a second (the context switches: every wake-up of a thread
# ends in one) and CPU as a percentage of one core, then the process's total. Threads
# born or gone inside the window are left out. CPU comes in clock ticks, so values
# below about 0.1 % are noise.
#
# The rows:
#   1. LV2 in jalv without a UI on a JACK dummy server (48 kHz, 256 frames): QOR-NARVE,
#      ZamCompX2, x42 darc, Calf's mono compressor, and x42 stereoroute as the floor of
#      jalv and JACK themselves; the JACK server on its own.
#   2. The VST3 in headless Ardour (ardour7-lua/ardour8-lua, Dummy backend, one track,
#      transport rolling), and the same session without it as Ardour's floor.
#   3. The standalone under Xvfb with twm: window shown, minimised (iconified by the
#      window manager), unmapped (withdrawn).
# Nothing feeds the inputs in jalv or Ardour: the plug-ins run every cycle on silence,
# which changes their CPU a little and their wake-ups not at all.
#
# The owner column says whose code a thread runs: threads JUCE names ("JUCE ...") are
# the plug-in's, and in Ardour, which names every thread of its own, so is a second
# thread carrying the process's name (see measure); the rest are the host's (jalv and
# libjack's threads all share the name "jalv"; the main thread is marked "main"). In
# the standalone every thread is ours. Threads that never woke share one line.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 <build folder> [lv2] [vst3] [standalone]" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
shift
hosts="${*:-lv2 vst3 standalone}"
wanted()
{
    case " $hosts " in *" $1 "*) return 0 ;; esac
    return 1
}
here="$(cd "$(dirname "$0")" && pwd)"
artefacts="$build/QorNarve_artefacts/Release"
lv2_bundle="$artefacts/LV2/QOR-NARVE.lv2"
vst3_bundle="$artefacts/VST3/QOR-NARVE.vst3"
standalone="$artefacts/Standalone/QOR-NARVE"
for artefact in "$lv2_bundle/manifest.ttl" "$vst3_bundle" "$standalone"; do
    [ -e "$artefact" ] || { echo "$0: no $artefact; build QorNarve_LV2, QorNarve_VST3 and QorNarve_Standalone" >&2; exit 1; }
done

settle=3
span=10
hz="$(getconf CLK_TCK)"

work="$(mktemp -d)"
pids=""
cleanup()
{
    # Only the processes this script started, by their ids.
    for pid in $pids; do
        kill "$pid" 2> /dev/null || true
    done
    sleep 1
    for pid in $pids; do
        kill -9 "$pid" 2> /dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Whatever the hosts and the plug-in write (settings, scan caches, preset folders)
# stays in the scratch folder, never in the user's home.
. "$here/../scripts/lib/scratch_home.sh"
use_scratch_home "$work/home"

# Copies of the artefacts, so that a rebuild during the run changes nothing measured.
mkdir -p "$work/lv2" "$work/vst3" "$work/bin"
cp -R "$lv2_bundle" "$work/lv2/"
cp -R "$vst3_bundle" "$work/vst3/"
cp "$standalone" "$work/bin/"
LV2_PATH="$work/lv2:/usr/lib/lv2"
export LV2_PATH

# One line per thread of a process: tid, context switches so far, CPU ticks so far, name.
# The name may hold spaces, so it comes last; stat's fields are counted after the ")"
# that closes the name (utime and stime are fields 14 and 15 of the whole line).
threads_now()
{
    for task in /proc/"$1"/task/*; do
        tid="${task##*/}"
        name="$(cat "$task/comm" 2> /dev/null)" || continue
        switches="$(awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }' "$task/status" 2> /dev/null)" || continue
        ticks="$(sed 's/.*) //' "$task/stat" 2> /dev/null | awk '{ print $12 + $13 }')" || continue
        [ -n "$ticks" ] || continue
        printf '%s\t%s\t%s\t%s\n' "$tid" "$switches" "$ticks" "$name"
    done
}

# measure <title> <pid> <owner of the other threads> [unnamed]: waits for the process to
# settle, samples it over the window and prints its table. Threads JUCE names "JUCE ..."
# are the plug-in's. With "unnamed", so are the threads other than the main one that
# carry the process's own name: a host that names every thread of its own (Ardour; its
# floor row shows it) leaves those to the plug-in, whose "JUCE Plugin Message Thread"
# keeps the name it was born with, Linux refusing names over 15 characters.
measure()
{
    title="$1" pid="$2" host="$3" unnamed="${4:-}"
    process_name="$(cat /proc/"$pid"/comm 2> /dev/null || true)"
    sleep "$settle"
    kill -0 "$pid" 2> /dev/null || { printf '\n[%s]\n  the process ended before the window\n' "$title"; return 1; }
    threads_now "$pid" > "$work/before"
    sleep "$span"
    threads_now "$pid" > "$work/after"
    printf '\n[%s] pid %s\n' "$title" "$pid"
    printf '  %-10s %-8s %-22s %10s %8s\n' owner tid thread wakeups/s "CPU %"
    # Busiest thread first; the totals last.
    awk -F '\t' -v pid="$pid" -v host="$host" -v secs="$span" -v hz="$hz" \
        -v unnamed="$unnamed" -v process="$process_name" '
        NR == FNR { switches[$1] = $2; ticks[$1] = $3; next }
        ($1 in switches) {
            rate = ($2 - switches[$1]) / secs
            cpu = ($3 - ticks[$1]) * 100 / hz / secs
            owner = ($4 ~ /^JUCE/ && host != "ours") ? "plug-in" : host
            name = ($1 == pid) ? $4 " (main)" : $4
            if (unnamed != "" && $1 != pid && $4 == process) { owner = "plug-in"; name = $4 " (unnamed)" }
            n++
            rows[n] = sprintf("  %-10s %-8s %-22s %10.1f %8.2f", owner, $1, name, rate, cpu)
            rates[n] = rate
            if (rate < 0.05 && cpu < 0.005) { quiet++; quietOwners[owner]++; rates[n] = -1 }
            total += rate; totalCpu += cpu
            if (owner == "plug-in") { own++; ownRate += rate; ownCpu += cpu }
        }
        END {
            # Threads that never woke in the window share one line.
            for (i = 1; i <= n - quiet; i++) {
                best = i
                for (j = i + 1; j <= n; j++) if (rates[j] > rates[best]) best = j
                print rows[best]
                rows[best] = rows[i]; rates[best] = rates[i]
            }
            if (quiet > 0) {
                owners = ""
                for (o in quietOwners) owners = owners (owners == "" ? "" : ", ") quietOwners[o] " " o
                printf "  %-42s %10.1f %8.2f\n", "(" quiet " threads idle: " owners ")", 0, 0
            }
            printf "  %-42s %10.1f %8.2f\n", "total, " n " threads", total, totalCpu
            if (own > 0)
                printf "  %-42s %10.1f %8.2f\n", "of which the plug-in, " own " threads", ownRate, ownCpu
        }' "$work/before" "$work/after"
}

# await <seconds> <command...>: waits that long at most for the command to succeed.
await()
{
    limit=$(($1 * 10)) tries=0
    shift
    until "$@" > /dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt "$limit" ] || return 1
        sleep 0.1
    done
}

stop_process()
{
    kill "$1" 2> /dev/null || true
    tries=0
    while kill -0 "$1" 2> /dev/null && [ "$tries" -lt 30 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    kill -9 "$1" 2> /dev/null || true
    wait "$1" 2> /dev/null || true
    pids="$(echo " $pids " | sed "s/ $1 / /")"
}

printf 'QOR-NARVE idle wake-ups, no editor open: %s s window after %s s settling; %s CPUs; %s\n' \
    "$span" "$settle" "$(nproc)" "$(uname -r)"
printf 'wake-ups/s = voluntary + involuntary context switches a second; CPU %% = utime + stime, of one core\n'

#-----------------------------------------------------------------------------------------
# 1. LV2 in jalv, headless, on a JACK dummy server of this run's own.
if ! wanted lv2; then
    :
elif command -v jalv > /dev/null && command -v jackd > /dev/null; then
    JACK_DEFAULT_SERVER="qor-idle-$$"
    JACK_NO_START_SERVER=1
    export JACK_DEFAULT_SERVER JACK_NO_START_SERVER
    jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
    jackd_pid=$!
    pids="$jackd_pid $pids"
    await 10 timeout -k 1 5 jack_lsp || { echo "$0: the JACK dummy server does not start" >&2; cat "$work/jackd.log" >&2; exit 1; }

    darc="$(lv2ls | grep -m 1 '^http://gareus.org/oss/lv2/darc#stereo$' || true)"
    for row in "QOR-NARVE|https://korvi.audio/plugins/qor-narve" \
        "ZamCompX2|urn:zamaudio:ZamCompX2" \
        "x42 darc|$darc" \
        "Calf Mono Compressor|http://calf.sourceforge.net/plugins/MonoCompressor" \
        "floor: x42 stereoroute|http://gareus.org/oss/lv2/stereoroute"; do
        name="${row%%|*}" uri="${row#*|}"
        if [ -z "$uri" ] || ! lv2info "$uri" > /dev/null 2>&1; then
            printf '\n[LV2 in jalv: %s]\n  not installed\n' "$name"
            continue
        fi
        # jalv's console reads commands from stdin: a pipe kept open keeps it waiting,
        # and closing it lets jalv end.
        rm -f "$work/jalv.in"
        mkfifo "$work/jalv.in"
        jalv -n idle -x "$uri" < "$work/jalv.in" > "$work/jalv.log" 2>&1 &
        jalv_pid=$!
        pids="$jalv_pid $pids"
        exec 3> "$work/jalv.in"
        if await 10 sh -c 'timeout -k 1 2 jack_lsp | grep -q "^idle:"'; then
            measure "LV2 in jalv: $name  <$uri>" "$jalv_pid" jalv/JACK || true
        else
            printf '\n[LV2 in jalv: %s]\n  jalv did not start it:\n' "$name"
            sed 's/^/    /' "$work/jalv.log"
        fi
        exec 3>&-
        stop_process "$jalv_pid"
    done
    measure "JACK dummy server alone (jackd, serving none)" "$jackd_pid" jackd || true
    # Gone before the standalone starts, so that it finds the same devices (none, on a
    # machine without a sound card) whether or not the LV2 rows ran.
    stop_process "$jackd_pid"
else
    printf '\n[LV2 in jalv]\n  jalv or jackd is missing (Debian packages jalv, jackd2)\n'
fi

#-----------------------------------------------------------------------------------------
# 2. The VST3 in Ardour, headless, on its Dummy backend.
ardour_lua="$(command -v ardour8-lua || command -v ardour7-lua || true)"
if ! wanted vst3; then
    :
elif [ -n "$ardour_lua" ]; then
    # Debian's ardour*-lua starts luasession from Ardour's library folder, where the VST3
    # scanner lives too. luasession only reads the scan cache the scanner writes, and
    # only when it is newer than the module: the copy gets an old time.
    ardour_libs="$(sed -n 's|^exec \(.*\)/luasession.*|\1|p' "$ardour_lua" | head -n 1)"
    VST3_PATH="$work/vst3"
    export VST3_PATH
    find "$work/vst3" -exec touch -t 200001010000 {} +
    LD_LIBRARY_PATH="$ardour_libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        "$ardour_libs/ardour-vst3-scanner" -q -f "$work/vst3/QOR-NARVE.vst3" > "$work/scan.log" 2>&1 ||
        { echo "$0: Ardour's VST3 scanner rejects the bundle" >&2; cat "$work/scan.log" >&2; exit 1; }
    for with in vst3 none; do
        rm -rf "$work/session" "$work/stop"
        "$ardour_lua" "$here/idle_wakeups.lua" "$with" "$work/session" "$work/stop" \
            > "$work/ardour.log" 2>&1 < /dev/null &
        ardour_pid=$!
        pids="$ardour_pid $pids"
        # The wrapper execs luasession, so the id stays the interpreter's.
        # Ready, or ended on an error.
        await 60 sh -c "grep -q '^QOR ready' '$work/ardour.log' || ! kill -0 $ardour_pid" || true
        if grep -q '^QOR ready' "$work/ardour.log"; then
            if [ "$with" = vst3 ]; then title="VST3 in Ardour ($(basename "$ardour_lua")), transport rolling, no editor"; else
                title="floor: the same Ardour session without the plug-in"; fi
            measure "$title" "$ardour_pid" Ardour unnamed || true
        else
            printf '\n[VST3 in Ardour]\n  the session did not start:\n'
            sed 's/^/    /' "$work/ardour.log"
        fi
        touch "$work/stop"
        tries=0
        while kill -0 "$ardour_pid" 2> /dev/null && [ "$tries" -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
        stop_process "$ardour_pid"
    done
else
    printf '\n[VST3 in Ardour]\n  neither ardour8-lua nor ardour7-lua is installed (Debian package ardour)\n'
fi

#-----------------------------------------------------------------------------------------
# 3. The standalone under Xvfb, with a window manager so that it can be minimised.
if ! wanted standalone; then
    :
elif command -v Xvfb > /dev/null && command -v xdotool > /dev/null; then
    display=90
    while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
    pids="$! $pids"
    DISPLAY=":$display"
    export DISPLAY
    await 10 xdpyinfo || { echo "$0: Xvfb does not start" >&2; exit 1; }
    wm=none
    if command -v twm > /dev/null; then
        # twm's default fonts are not in xfonts-base, and by default it has the user
        # place each new window with the mouse.
        printf '%s "fixed"\n' TitleFont ResizeFont MenuFont IconFont IconManagerFont > "$work/twmrc"
        echo RandomPlacement >> "$work/twmrc"
        LANG=C LC_ALL=C twm -f "$work/twmrc" > "$work/twm.log" 2>&1 &
        pids="$! $pids"
        wm=twm
        sleep 1
    fi
    "$work/bin/QOR-NARVE" > "$work/standalone.log" 2>&1 &
    app_pid=$!
    pids="$app_pid $pids"
    if await 20 sh -c "xdotool search --onlyvisible --pid $app_pid"; then
        xwin="$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)"
        if command -v jack_lsp > /dev/null && timeout -k 1 5 jack_lsp 2> /dev/null | grep -qi narve; then
            audio="audio on the JACK dummy server"
        elif [ -n "$(find /proc/"$app_pid"/task -name comm -exec grep -l '^JUCE ALSA' {} + 2> /dev/null)" ]; then
            audio="audio through ALSA"
        else
            audio="no audio device open"
        fi
        measure "Standalone, window shown ($audio; wm $wm)" "$app_pid" ours || true

        # Iconified needs a window manager: xdotool only asks for it (WM_CHANGE_STATE).
        xdotool windowminimize "$xwin" || true
        sleep 0.5
        state="$(xprop -id "$xwin" WM_STATE 2> /dev/null | sed -n 's/.*window state: //p')"
        measure "Standalone, minimised (WM_STATE ${state:-none}; wm $wm)" "$app_pid" ours || true

        xdotool windowmap "$xwin" || true
        sleep 1
        xdotool windowunmap "$xwin" || true
        sleep 0.5
        state="$(xprop -id "$xwin" WM_STATE 2> /dev/null | sed -n 's/.*window state: //p')"
        measure "Standalone, unmapped (WM_STATE ${state:-none}; wm $wm)" "$app_pid" ours || true
    else
        printf '\n[Standalone]\n  no window appeared:\n'
        sed 's/^/    /' "$work/standalone.log"
    fi
    stop_process "$app_pid"
else
    printf '\n[Standalone]\n  Xvfb or xdotool is missing (Debian packages xvfb, xdotool)\n'
fi
