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

# pluginval finds the one library trixie lacks (bookworm's libFLAC 12) in the validators'
# lib folder through its run path, so the same build runs on both releases.
# Fixed orders, then shuffled orders with every test, the state restoration among them:
# seeds 0x102 and 0x10b shuffle a program change in just before it.
for run in "--random-seed 0x57bae3e" "--random-seed 0x7" "--random-seed 0x2a" \
    "--random-seed 0x2a --randomise" "--random-seed 0x102 --randomise" "--random-seed 0x10b --randomise"; do
    log="$work/pluginval.log"
    # shellcheck disable=SC2086 # the run's options are meant to split
    xvfb-run -a -s "-screen 0 1280x1024x24" "$validators/pluginval" --strictness-level 10 $run \
        --vst3validator "$validators/vst3-validator" --validate "$work/QOR-NARVE.vst3" >"$log" 2>&1 \
        || fail "$log" "pluginval at strictness 10 ($run) failed"
    echo "pluginval at strictness 10 ($run): passed"
done
