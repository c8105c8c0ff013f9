#!/bin/sh
# Runs a test program on the X server that xvfb-run started (with -noreset, so what is
# set up here outlives this script's clients). A bare server has no window manager, so
# the atoms that JUCE looks up but never creates are missing and its first window dies
# on an X error (BadAtom); naming them once creates them. WM_PROTOCOLS and WM_STATE
# are read by every JUCE, _NET_WM_STATE by JUCE 8's check for a minimised window.
for atom in WM_PROTOCOLS WM_STATE _NET_WM_STATE; do
    xprop -root -f QOR_TEST_ATOMS 32a -set QOR_TEST_ATOMS "$atom" || exit 1
done

exec "$@"
