#!/usr/bin/env bash
# Starts the Windows standalone program under Wine on the current X display, waits for
# its window, screenshots the display, then closes the program as its close button does
# (WM_CLOSE) and checks that it quits cleanly, having saved its settings file. With
# QOR_WINE_DOCUMENTS (the Wine user's Documents folder as a build-machine path) it also
# checks that opening the editor created the user data folder there.
#   standalone_test.sh <QOR-NARVE.exe> <screenshot.png>
# Needs DISPLAY and a ready WINEPREFIX (scripts/windows/test.sh sets both up).
set -euo pipefail

exe="$1"
screenshot="$2"
: "${DISPLAY:?needs an X display}" "${WINEPREFIX:?needs a Wine prefix}"

pid=""
fail()
{
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    echo "standalone: $*" >&2
    [ -f "$log" ] && sed 's/^/  wine: /' "$log" >&2
    exit 1
}

settings_files()
{
    find "$WINEPREFIX/drive_c/users" -name 'QOR-NARVE.settings' 2>/dev/null
}

window_shown()
{
    xwininfo -root -tree 2>/dev/null | grep -q '"QOR-NARVE"'
}

log="$(dirname "$screenshot")/standalone-wine.log"
settings_files | xargs -r rm -f
rm -f "$screenshot"
user_data="${QOR_WINE_DOCUMENTS:+$QOR_WINE_DOCUMENTS/OSKAVO/QOR}"
[ -z "$user_data" ] || rm -rf "$QOR_WINE_DOCUMENTS/OSKAVO"

wine "$exe" >"$log" 2>&1 &
pid=$!

for _ in $(seq 1 120); do
    window_shown && break
    kill -0 "$pid" 2>/dev/null || fail "exited before showing its window"
    sleep 0.5
done
window_shown || fail "no window titled QOR-NARVE after 60 s"

# Time to open the audio device and paint the editor.
sleep 3
import -window root "$screenshot"
colours="$(convert "$screenshot" -format '%k' info:)"
[ "$colours" -ge 8 ] || fail "the screenshot shows $colours colours: nothing was drawn"
[ -z "$user_data" ] || [ -d "$user_data" ] || fail "the editor did not create $user_data"

wine taskkill /im QOR-NARVE.exe >/dev/null 2>&1 || true

for _ in $(seq 1 60); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$pid" 2>/dev/null && fail "still running 30 s after WM_CLOSE"

status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "quit with exit code $status"
# The plug-in state goes into the settings file only on the way out through the close
# button.
settings="$(settings_files | head -n 1)"
[ -n "$settings" ] || fail "quit without writing QOR-NARVE.settings"
grep -q 'name="filterState"' "$settings" || fail "quit without saving its state in $settings"
echo "standalone: window shown ($colours colours in $screenshot), quit cleanly"
