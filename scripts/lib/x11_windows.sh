# Shared by the scripts that look at plug-in editors on an X server.
#
#   . scripts/lib/x11_windows.sh
#   deepest_window "$host_window"    # prints "id width height x y"

# The deepest window in a window's tree, which is where a host embeds a plug-in's editor:
# its id, size and place on the screen as "id width height x y"; fails when there is none.
deepest_window()
{
    xwininfo -tree -id "$1" | awk '
        /^ *0x[0-9a-f]+ / {
            depth = match($0, /[^ ]/)
            if (depth > deepest && match($0, /[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+/)) {
                deepest = depth
                split(substr($0, RSTART, RLENGTH), g, /[x+ ]+/)
                found = $1 " " g[1] " " g[2] " " g[5] " " g[6]
            }
        }
        END { if (found == "") exit 1; print found }'
}
