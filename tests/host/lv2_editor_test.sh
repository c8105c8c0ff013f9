#!/bin/sh
# The LV2 editor in a real host: jalv.gtk3 embeds it on a virtual X server, with JACK's
# dummy backend running the plug-in. The host's Threshold starts at -30 dB; the editor
# must show it, fill its window, and a turn of the mouse wheel over its Threshold knob
# must move the host's control, which the state jalv saves (File > Save) tells, and the
# plug-in itself, whose own saved document is in that state too.
#
# Usage: lv2_editor_test.sh <path of QOR-NARVE.lv2> [folder for the screenshots]
#
# Skips (exit 0) when a tool it needs is missing (Debian packages jalv, jackd2, xvfb,
# xdotool, imagemagick, x11-utils).
set -eu

bundle="$1"
shots="${2:-}"
uri="https://korvi.audio/plugins/qor-narve"
timeout_s=30

for tool in jalv.gtk3 jackd jack_wait Xvfb xdotool xwininfo xprop import convert compare; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIP: $tool is not installed; the LV2 editor test in jalv does not run"
        exit 0
    fi
done

[ -f "$bundle/manifest.ttl" ] || { echo "FAIL: no LV2 bundle at $bundle" >&2; exit 1; }

work="$(mktemp -d)"
pids=""

stop_all()
{
    for pid in $pids; do
        kill "$pid" 2> /dev/null || true
    done

    for pid in $pids; do
        wait "$pid" 2> /dev/null || true
    done

    rm -rf "$work"
}
trap stop_all EXIT

fail()
{
    echo "FAIL: $*" >&2

    for log in jalv jackd xvfb; do
        [ -s "$work/$log.log" ] && { echo "--- $log" >&2; grep -v dconf "$work/$log.log" | tail -n 40 >&2; }
    done

    exit 1
}

# Polls a command until it succeeds, for at most timeout_s seconds.
await()
{
    what="$1"
    shift
    tries=$((timeout_s * 10))

    until "$@" > /dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "no $what after ${timeout_s} s"
        sleep 0.1
    done
}

# The editor and the host write their settings there, never into the real user's folders.
. "$(dirname "$0")/../../scripts/lib/scratch_home.sh"
. "$(dirname "$0")/../../scripts/lib/x11_windows.sh"
use_scratch_home "$work/home"
# GTK keeps its settings in memory and looks for no accessibility bus.
GSETTINGS_BACKEND=memory
NO_AT_BRIDGE=1
export GSETTINGS_BACKEND NO_AT_BRIDGE

# A copy of the bundle, so that a rebuild during the run changes nothing.
mkdir -p "$work/lv2"
cp -R "$bundle" "$work/lv2/QOR-NARVE.lv2"
LV2_PATH="$work/lv2"
export LV2_PATH

# A virtual X server, kept as it is between clients (-noreset), on a display number well
# above :0: that is where the framework's programs go when no DISPLAY is set (the plug-ins
# inside the Ardour test, which may run beside this one), and a server there that ends
# under them ends them too.
server_up()
{
    [ -S "/tmp/.X11-unix/X$1" ] || ! kill -0 "$2" 2> /dev/null
}

DISPLAY=""

for number in $(seq 100 199); do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -noreset -screen 0 1600x1000x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    await "X server on :$number" server_up "$number" "$xvfb_pid"

    if kill -0 "$xvfb_pid" 2> /dev/null; then
        pids="$pids $xvfb_pid"
        DISPLAY=":$number"
        break
    fi
done

[ -n "$DISPLAY" ] || fail "no X display free from :100 to :199"
export DISPLAY

# The atoms that JUCE looks up but a server without a window manager lacks (see
# tests/support/with_display.sh).
for atom in WM_PROTOCOLS WM_STATE _NET_WM_STATE; do
    xprop -root -f QOR_TEST_ATOMS 32a -set QOR_TEST_ATOMS "$atom" || fail "cannot name X atoms"
done

# A JACK server of this run's own, on the dummy backend.
JACK_DEFAULT_SERVER="qor-editor-test-$$"
JACK_NO_AUDIO_RESERVATION=1
export JACK_DEFAULT_SERVER JACK_NO_AUDIO_RESERVATION
jackd --no-realtime -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
pids="$pids $!"
jack_wait -w -t "$timeout_s" > /dev/null 2>&1 || fail "the JACK server did not start"

cd "$work"
jalv.gtk3 -c threshold=-30 "$uri" > "$work/jalv.log" 2>&1 &
jalv=$!
pids="$pids $jalv"

await "jalv window" xdotool search --name '^QOR-NARVE$'
host_window="$(xdotool search --name '^QOR-NARVE$' | head -n 1)"

# The editor's window is the deepest in the host window's tree.
editor_window() { deepest_window "$host_window"; }

editor_is_up()
{
    geometry="$(editor_window)" || return 1
    set -- $geometry
    [ "$2" -ge 660 ] && [ "$3" -ge 420 ]
}
await "editor window inside jalv's" editor_is_up
set -- $(editor_window)
editor_id="$1" width="$2" height="$3" left="$4" top="$5"

# The window it is embedded in holds nothing else: the two are the same size.
parent_size="$(xwininfo -children -id "$editor_id" | awk '/Parent window id/ { print $4 }' |
    xargs -I{} xwininfo -id {} | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')"
[ "$parent_size" = "${width}x${height}" ] || fail "the editor is ${width}x${height} inside a window of $parent_size"

# A whole editor at the design's aspect ratio, to the pixel.
off=$((width * 700 - height * 1100))
[ "${off#-}" -le 1100 ] || fail "the editor is ${width}x${height}, not at the design's 1100 x 700 ratio"

# The editor's area of the screen, as a picture.
shoot()
{
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${width}x${height}+${left}+${top}" +repage "$1"
}

# Painted: the area holds the panel, neither a window's plain fill nor black.
painted()
{
    shoot "$work/opened.png"
    convert "$work/opened.png" \( +clone -fill white +opaque '#000000' \) -delete 0 \
        -format '%[fx:1-mean]' info: > "$work/black"
    convert "$work/opened.png" -format '%[fx:standard_deviation]' info: > "$work/spread"
    awk '{ exit !($1 < 0.01) }' "$work/black" && awk '{ exit !($1 > 0.05) }' "$work/spread"
}
await "painted editor" painted
[ -z "$shots" ] || { mkdir -p "$shots" && cp "$work/opened.png" "$shots/editor-opened.png"; }

# The Threshold knob's centre in the editor's 1100 x 700 design, on the screen.
knob_x=$((left + 525 * width / 1100))
knob_y=$((top + 190 * width / 1100))
xdotool mousemove --sync "$knob_x" "$knob_y"
xdotool click --repeat 3 --delay 50 4

# The knob and its value text, redrawn.
knob_area="$((150 * width / 1100))x$((170 * width / 1100))+$((450 * width / 1100))+$((136 * width / 1100))"
convert "$work/opened.png" -crop "$knob_area" +repage "$work/knob-before.png"
redrawn()
{
    shoot "$work/turned.png"
    convert "$work/turned.png" -crop "$knob_area" +repage "$work/knob-after.png"
    differing="$(compare -metric AE "$work/knob-before.png" "$work/knob-after.png" null: 2>&1 || true)"
    [ "${differing%% *}" -gt 100 ] 2> /dev/null
}
await "redrawn Threshold knob" redrawn
[ -z "$shots" ] || cp "$work/turned.png" "$shots/editor-turned.png"

# File > Save writes the host's state: the ports' values and the plug-in's own. Keys go
# to the window under the pointer, so it rests on jalv's menu bar meanwhile.
xdotool mousemove --sync $((left + 300)) $((top - 10))
xdotool windowfocus --sync "$host_window"
xdotool key ctrl+s
await "Save State dialog" xdotool search --name '^Save State$'
dialog="$(xdotool search --name '^Save State$' | head -n 1)"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 10 "$work/saved"

# The first Return may only close the name entry's completion list.
saved()
{
    [ -s "$work/saved/state.ttl" ] && return 0
    xdotool key Return
    return 1
}
await "saved state" saved

threshold_port="$(awk '/lv2:symbol "threshold"/ { getline; print $2 }' "$work/saved/state.ttl")"
threshold_plugin="$(sed -n 's/.*<PARAM id="threshold" value="\([^"]*\)".*/\1/p' "$work/saved/state.ttl")"
[ -n "$threshold_port" ] || fail "the saved state has no threshold port"
# Up from the -30 dB the editor was shown, not from the parameter's default of -18 dB.
awk -v v="$threshold_port" 'BEGIN { exit !(v > -29.5 && v < -20) }' ||
    fail "the host's threshold is $threshold_port dB after the wheel turned the editor's knob up from -30 dB"
awk -v a="$threshold_port" -v b="$threshold_plugin" 'BEGIN { d = a - b; exit !(b != "" && d < 0.01 && d > -0.01) }' ||
    fail "the host's threshold is $threshold_port dB, the plug-in's $threshold_plugin dB"

# jalv closes the editor and the plug-in when told to stop.
kill -TERM "$jalv"
status=0
wait "$jalv" || status=$?
pids="$(echo "$pids" | sed "s/ $jalv//")"
[ "$status" -eq 0 ] || fail "jalv exited with status $status after closing the editor"

echo "jalv.gtk3 shows the LV2 editor (${width}x${height}); its Threshold knob moved the host's control from -30 to $threshold_port dB"
