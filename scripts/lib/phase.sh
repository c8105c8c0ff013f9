# Shared by the scripts: runs one phase of the work with its output in a log file and
# prints one line for it, or the end of the log when it fails.
#
#   run_phase "Building" build/logs/build.log cmake --build build/release
#
# QOR_VERBOSE=1 shows the whole output instead.

run_phase()
{
    local title="$1" log="$2"
    shift 2

    if [ "${QOR_VERBOSE:-0}" = 1 ]; then
        echo "==> $title"
        "$@"
        return
    fi

    mkdir -p "$(dirname "$log")"
    printf '==> %s (log: %s)\n' "$title" "$log"

    local status=0
    "$@" >"$log" 2>&1 || status=$?

    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        printf '%s failed; the whole log is %s\n' "$title" "$log" >&2
        return "$status"
    fi
}
