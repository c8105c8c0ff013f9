#!/usr/bin/env bash
# Starts the Windows standalone program under Wine on the current X display, with a
# stored width of 1200 and the light theme in the Wine user's Documents\OSKAVO\QOR, and
# checks from a screenshot that the window opens at that width and paints the light
# theme. Then, as a user would, it clicks the theme toggle and drags the editor's resize
# corner, and checks that the new theme and width reach the same files. Finally it closes
# the program as its close button does (WM_CLOSE) and checks that it quits cleanly,
# having saved its settings file.
#   standalone_test.sh <QOR-NARVE.exe> <screenshot.png>
# Needs DISPLAY, a ready WINEPREFIX and QOR_WINE_DOCUMENTS (the Wine user's Documents
# folder as a build-machine path); scripts/windows/test.sh sets them up.
#
# Wine 8 never reports a vertical blank, on which JUCE 7 hands out its repaints on
# Windows, so the window keeps showing its first painting: after the screenshot the
# checks read the files and the window's size, not its pixels.
set -euo pipefail

exe="$1"
screenshot="$2"
: "${DISPLAY:?needs an X display}" "${WINEPREFIX:?needs a Wine prefix}"
: "${QOR_WINE_DOCUMENTS:?needs QOR_WINE_DOCUMENTS}"

user_data="$QOR_WINE_DOCUMENTS/OSKAVO/QOR"
theme_file="$user_data/theme.txt"
width_file="$user_data/window_QOR-NARVE.txt"
log="$(dirname "$screenshot")/standalone-wine.log"

# JUCE's window frame around the editor: a 4-pixel border, a 26-pixel title bar and,
# while the audio input is muted, a 30-pixel notice above the editor.
border=4
title_bar=26
notice=30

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

# "<width> <height> <x> <y>" of the program's top-level window, empty while there is none.
window_geometry()
{
    xwininfo -root -tree 2>/dev/null | awk '/"QOR-NARVE"/ { gsub (/[x+]/, " ", $(NF - 1)); print $(NF - 1); exit }'
}

holds()
{
    cmp -s "$1" <(printf '%s' "$2")
}

# Polls for up to 10 s until the command succeeds.
await()
{
    for _ in $(seq 1 40); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || fail "exited while waiting for: $*"
        sleep 0.25
    done
    return 1
}

# Sets editor_x, editor_y, editor_width and editor_height from the window's geometry,
# given the editor's height; the editor sits at the bottom of the frame.
locate_editor()
{
    local width height x y
    read -r width height x y <<<"$(window_geometry)"
    editor_width=$((width - 2 * border))
    editor_height=$1
    editor_x=$((x + border))
    editor_y=$((y + height - border - editor_height))
    frame_height=$((height - editor_height))
}

# Mean brightness of the editor's area in the screenshot, 0 (black) to 1 (white).
editor_brightness()
{
    convert "$screenshot" -crop "${editor_width}x${editor_height}+${editor_x}+${editor_y}" +repage \
        -colorspace Gray -format '%[fx:mean]' info:
}

# Wine maps the window before JUCE sizes it: the editor is found at the bottom of the
# window once it shows.
shows_light_editor()
{
    locate_editor 764
    import -window root "$screenshot" &&
        awk -v b="$(editor_brightness)" 'BEGIN { exit ! (b > 0.5) }'
}

narrower_than()
{
    local width
    read -r width _ <<<"$(window_geometry)"
    [ "$width" -lt "$1" ]
}

# The editor's size as the window now has it, and whether the window-size file holds its width.
resize_settled()
{
    local width height
    read -r width height _ <<<"$(window_geometry)"
    resized_width=$((width - 2 * border))
    resized_height=$((height - frame_height))
    holds "$width_file" "$resized_width"
}

height_for_width()
{
    awk -v w="$1" 'BEGIN { printf "%.0f", w * 700 / 1100 }'
}

settings_files | xargs -r rm -f
rm -f "$screenshot"
rm -rf "$QOR_WINE_DOCUMENTS/OSKAVO"
mkdir -p "$user_data"
printf 1200 >"$width_file"
printf light >"$theme_file"

wine "$exe" >"$log" 2>&1 &
pid=$!

for _ in $(seq 1 120); do
    [ -n "$(window_geometry)" ] && break
    kill -0 "$pid" 2>/dev/null || fail "exited before showing its window"
    sleep 0.5
done
[ -n "$(window_geometry)" ] || fail "no window titled QOR-NARVE after 60 s"

await shows_light_editor || fail "the editor does not show the light theme (brightness $(editor_brightness))"
colours="$(convert "$screenshot" -format '%k' info:)"
[ "$colours" -ge 8 ] || fail "the screenshot shows $colours colours: nothing was drawn"

# The stored width, and the height that keeps the design's aspect ratio.
[ "$editor_width" -eq 1200 ] || fail "the window holds an editor $editor_width wide, not the stored 1200"
[ "$frame_height" -eq $((2 * border + title_bar)) ] || [ "$frame_height" -eq $((2 * border + title_bar + notice)) ] ||
    fail "the window is $frame_height pixels taller than a 1200 x 764 editor"

# The theme toggle's centre, at (1005, 45) of the 1100-wide design, scaled to the editor.
xdotool mousemove $((editor_x + 1005 * editor_width / 1100)) $((editor_y + 45 * editor_width / 1100)) click 1
await holds "$theme_file" dark || fail "a click on the theme toggle left theme.txt holding '$(cat "$theme_file")'"

# Dragging the resize corner 120 pixels up: the aspect ratio sets the width.
corner_x=$((editor_x + editor_width - 4))
corner_y=$((editor_y + editor_height - 4))
xdotool mousemove "$corner_x" "$corner_y" mousedown 1 mousemove $((corner_x - 100)) $((corner_y - 60)) \
    sleep 0.2 mousemove $((corner_x - 200)) $((corner_y - 120)) sleep 0.2 mouseup 1
await narrower_than $((1200 + 2 * border)) || fail "dragging the resize corner left the window as it was"
# Wine may still be working through the drag's moves when the window first shows narrower,
# so the size is read again on every poll until the file holds the window's width.
await resize_settled ||
    fail "after a resize to $resized_width the window-size file holds '$(cat "$width_file")'"
[ "$resized_height" -eq "$(height_for_width "$resized_width")" ] ||
    fail "the resized editor is $resized_width x $resized_height, off the design's aspect ratio"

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
holds "$theme_file" dark && holds "$width_file" "$resized_width" ||
    fail "quitting changed the theme or window-size file"
echo "standalone: opened 1200 wide in the light theme ($colours colours in $screenshot)," \
    "stored the dark theme and the width $resized_width, quit cleanly"
