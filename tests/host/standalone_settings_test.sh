#!/bin/sh
# The standalone program starts whatever its settings file is: a pipe, a link to an endless
# device or a damaged document is moved aside as ".damaged" and the program opens its
# window; a sound settings file stays where it is.
#   standalone_settings_test.sh <QOR-NARVE standalone program>
# Needs xvfb-run and xwininfo (x11-utils).
program=${1:?usage: standalone_settings_test.sh <program>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Starts the program on a virtual display with its own home and waits (at most 30 s) for
# its window; the program is then closed. Fails when no window appears.
start_and_wait_for_window() {
    home=$1
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_DOCUMENTS_DIR="$home/Documents" \
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
            for atom in WM_PROTOCOLS WM_STATE; do
                xprop -root -f QOR_TEST_ATOMS 32a -set QOR_TEST_ATOMS "$atom" || exit 1
            done
            "$1" & pid=$!
            tries=0
            until xwininfo -root -tree | grep -q "\"QOR-NARVE\""; do
                tries=$((tries + 1))
                if [ "$tries" -gt 300 ] || ! kill -0 "$pid" 2>/dev/null; then
                    kill "$pid" 2>/dev/null
                    exit 1
                fi
                sleep 0.1
            done
            kill "$pid"
            wait "$pid" 2>/dev/null
            exit 0' sh "$program"
}

failures=0
check() {
    name=$1
    make=$2
    expect=$3
    home="$work/$name"
    mkdir -p "$home/.config"
    settings="$home/.config/QOR-NARVE.settings"
    $make "$settings"

    if ! start_and_wait_for_window "$home"; then
        echo "FAIL [$name]: the program showed no window"
        failures=$((failures + 1))
        return
    fi

    if [ "$expect" = aside ] && [ ! -e "$settings.damaged" -a ! -L "$settings.damaged" ]; then
        echo "FAIL [$name]: the settings file was not moved aside"
        failures=$((failures + 1))
    elif [ "$expect" = kept ] && { [ -e "$settings.damaged" ] || [ ! -f "$settings" ]; }; then
        echo "FAIL [$name]: a sound settings file was moved"
        failures=$((failures + 1))
    else
        echo "PASS [$name]"
    fi
}

make_pipe() { mkfifo "$1"; }
make_endless() { ln -s /dev/zero "$1"; }
make_unclosed() { printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES><?x?>a' > "$1"; }
make_sound() {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n  <VALUE name="shouldMuteInput" val="1"/>\n</PROPERTIES>\n' > "$1"
}

check pipe make_pipe aside
check endless-device make_endless aside
check damaged-document make_unclosed aside
check sound-file make_sound kept

[ "$failures" -eq 0 ]
