#!/usr/bin/env bash
# Writes the audio the Windows module must reproduce: a stereo test signal (sung-like
# syllables at falling levels between pauses, over a faint noise floor, so that the
# compressor and the gate both work) and, for each preset below, the Linux renderer's
# output for it.
#   make_audio_reference.sh <folder>      (the renderer's path in QOR_LINUX_RENDERER)
set -euo pipefail

folder="$1"
renderer="${QOR_LINUX_RENDERER:?set QOR_LINUX_RENDERER to the Linux build of qor-narve-render}"

# One preset per detector character, with and without the gate, and a parallel mix.
presets=("Default" "Record Safe" "R&B Smooth" "Parallel Punch" "Noise Gate Only")

rm -rf "$folder"
mkdir -p "$folder"

# Syllables at falling levels (the gate must open for all but the last), each followed
# by a pause that holds only the noise floor (where the gate closes).
syllables=()
for level in -2 -10 -20 -34 -60; do
    syllables+=("|sox -R -n -r 48000 -c 2 -p synth 0.8 sine 196 sine 247 tremolo 6 40 fade q 0.03 0.8 0.1 gain $level"
                "|sox -R -n -r 48000 -c 2 -p trim 0 0.5")
done
sox -R "${syllables[@]}" -e floating-point -b 32 "$folder/syllables.wav"
sox -R -m -v 1 "$folder/syllables.wav" -v 1 "|sox -R -n -r 48000 -c 2 -p synth 6.5 whitenoise vol 0.0005" \
    -e floating-point -b 32 "$folder/input.wav"
rm "$folder/syllables.wav"

for preset in "${presets[@]}"; do
    "$renderer" "$folder/input.wav" "$folder/$preset.wav" --preset "$preset"
done
