#!/bin/sh
# Steinberg's validator (extended tests) and pluginval at strictness 10 with its editor
# tests, for several fixed seeds, on the built VST3 bundle:
#   validators_test.sh <QOR-NARVE.vst3> <validators folder>
# Where the validators folder is absent (a user's machine) the test says so and passes.
bundle=${1:?usage: validators_test.sh <bundle> <validators folder>}
validators=${2:?usage: validators_test.sh <bundle> <validators folder>}

if [ ! -x "$validators/pluginval" ] || [ ! -x "$validators/vst3-validator" ]; then
    echo "validators_test skipped: no pluginval and vst3-validator in $validators"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy: the validators see this bundle only, and their user files stay in $work.
cp -R "$bundle" "$work/QOR-NARVE.vst3"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_DOCUMENTS_DIR="$work/home/Documents"
mkdir -p "$HOME"

fail() {
    tail -n 80 "$1"
    echo "$2" >&2
    exit 1
}

"$validators/vst3-validator" -e "$work/QOR-NARVE.vst3" >"$work/vst3-validator.log" 2>&1 \
    || fail "$work/vst3-validator.log" "vst3-validator -e failed"
grep -E "Result: [0-9]+ tests passed, 0 tests failed" "$work/vst3-validator.log" \
    || fail "$work/vst3-validator.log" "vst3-validator reported failures"

# The prebuilt validators are made for bookworm; later releases lack some of the shared
# libraries pluginval links (trixie has no libFLAC.so.12).
missing=$(ldd "$validators/pluginval" 2>/dev/null | sed -n 's/^[[:space:]]*\([^[:space:]]*\) => not found.*/\1/p' | tr '\n' ' ')
if [ -n "$missing" ]; then
    echo "pluginval skipped: this system lacks ${missing% } that the prebuilt pluginval links"
    exit 0
fi

# The shuffled run leaves out "Plugin state restoration", which the fixed orders run: it
# compares the restored state with the value the host last sent to the first parameter,
# and in a shuffled order that value can be a raw position between two of Mode's three
# choices, or be followed by a program change the host's own queue replays late; neither
# reaches the plug-in before the test reads it.
printf '%s\n' "Plugin state restoration" >"$work/shuffled-disabled.txt"
shuffled="--random-seed 0x2a --randomise --disabled-tests $work/shuffled-disabled.txt"

for run in "--random-seed 0x57bae3e" "--random-seed 0x7" "--random-seed 0x2a" "$shuffled"; do
    log="$work/pluginval.log"
    # shellcheck disable=SC2086 # the run's options are meant to split
    xvfb-run -a -s "-screen 0 1280x1024x24" "$validators/pluginval" --strictness-level 10 $run \
        --vst3validator "$validators/vst3-validator" --validate "$work/QOR-NARVE.vst3" >"$log" 2>&1 \
        || fail "$log" "pluginval at strictness 10 ($run) failed"
    echo "pluginval at strictness 10 ($run): passed"
done
