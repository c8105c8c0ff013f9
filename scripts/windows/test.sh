#!/usr/bin/env bash
# Builds the Windows deliverables and tests them under Wine on a private Xvfb display:
# the console VST3 host checks the module (identity, parameters, programs, state, audio
# against the Linux renderer, the Documents folder, the editor's files and fonts), a
# check reads the editor's files back from this side, and the standalone program is
# started, screenshot, clicked, resized and closed. Wine runs in a fresh prefix with
# HOME in a temporary folder, so nothing touches the real user's files.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/phase.sh

folder=build/windows
jobs="$(nproc 2>/dev/null || echo 2)"

scripts/windows/install-deps.sh
scripts/windows/build.sh "$folder"

# The Linux renderer writes the audio the Windows module must reproduce.
run_phase "Building the Linux renderer" build/release/logs/renderer.log sh -c \
    "cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/release --parallel $jobs --target qor-narve-render"
export QOR_LINUX_RENDERER="$PWD/build/release/tools/render/qor-narve-render"

scratch="$(mktemp -d)"
xvfb_pid=""
cleanup()
{
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export WINEPREFIX="$scratch/wine"
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko installers
export WINEDEBUG=-all
# Wine links the Wine user's Documents folder to HOME's; Wine 10 (trixie) does so only
# when that folder already exists.
mkdir -p "$HOME/Documents"

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"

wineboot --init >/dev/null 2>&1
wineserver -w
# A crashing program prints its backtrace and ends instead of waiting in a dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
# No window manager runs on the private display: Wine must not wait, two seconds a
# window, for one to withdraw the windows a closing program hides.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1

# A token in the Wine user's Documents folder, which the host finds through the shell.
documents="$(find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -name Documents ! -path '*/Public/*' | head -n 1)"
[ -n "$documents" ] || { echo "Wine made no Documents folder" >&2; exit 1; }
export QOR_DOCUMENTS_MARKER="$(date +%s%N)-$$"
printf '%s' "$QOR_DOCUMENTS_MARKER" >"$documents/qor-documents-marker.txt"
export QOR_WINE_DOCUMENTS="$documents"

echo "==> Testing $folder under Wine"
ctest --test-dir "$folder" --output-on-failure
