#!/usr/bin/env bash
# Reads, from the build machine's side, what the console host's editor tests left in the
# Wine user's Documents folder: Wine links that folder to HOME, so the files must be
# there with exactly the bytes the editor writes, and no temporary file may be left over.
#   user_files_check.sh
# Needs QOR_WINE_DOCUMENTS (the Wine user's Documents folder) and HOME, as
# scripts/windows/test.sh sets them.
set -euo pipefail
: "${QOR_WINE_DOCUMENTS:?needs QOR_WINE_DOCUMENTS}" "${HOME:?needs HOME}"

fail()
{
    echo "user files: $*" >&2
    exit 1
}

documents="$(realpath "$QOR_WINE_DOCUMENTS")"
home="$(realpath "$HOME")"
case "$documents/" in
    "$home"/*) ;;
    *) fail "the Wine user's Documents folder is $documents, outside HOME ($home)" ;;
esac

theme="$documents/OSKAVO/QOR/theme.txt"
width="$documents/OSKAVO/QOR/window_QOR-NARVE.txt"
preset="$documents/OSKAVO/QOR-NARVE/Presets/Warm Vox.qorp"

for file in "$theme" "$width" "$preset"; do
    [ -f "$file" ] || fail "missing ${file#"$home"/} below HOME"
done

# Exactly the word or the digits: no line end, no byte-order mark.
cmp -s "$theme" <(printf light) || cmp -s "$theme" <(printf dark) ||
    fail "theme.txt holds $(od -An -c "$theme" | tr -s ' ')"
digits="$(cat "$width")"
[[ "$digits" =~ ^[0-9]+$ ]] && [ "$(wc -c <"$width")" -eq "${#digits}" ] &&
    [ "$digits" -ge 660 ] && [ "$digits" -le 1760 ] ||
    fail "window_QOR-NARVE.txt holds $(od -An -c "$width" | tr -s ' ')"
grep -q '<QORPRESET' "$preset" || fail "Warm Vox.qorp is no preset file"

leftovers="$(find "$documents/OSKAVO" -name '*.tmp')"
[ -z "$leftovers" ] || fail "temporary files left behind: $leftovers"

echo "user files: theme $(cat "$theme"), width $digits and Warm Vox.qorp in $documents/OSKAVO, below HOME"
