#!/bin/sh
# Runs a test program on the X server that xvfb-run started (with -noreset, so what is
# set up here outlives this script's clients). A bare server has no window manager, so
# the WM_PROTOCOLS and WM_STATE atoms that JUCE looks up but never creates are missing
# and its first window dies on an X error; naming them once creates them.
for atom in WM_PROTOCOLS WM_STATE; do
    xprop -root -f QOR_TEST_ATOMS 32a -set QOR_TEST_ATOMS "$atom" || exit 1
done

exec "$@"
