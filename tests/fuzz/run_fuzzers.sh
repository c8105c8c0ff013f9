#!/usr/bin/env bash
# Runs each libFuzzer program for a bounded time, starting from the committed corpus:
#   tests/fuzz/run_fuzzers.sh <fuzz build folder> [seconds per program, default 60]
# The seed is fixed (QOR_FUZZ_SEED overrides it) so that a run can be repeated.
# New inputs stay in a temporary folder; an input that breaks a check is kept in
# <fuzz build folder>/fuzz-findings, to be added to tests/fuzz/corpus once fixed.
set -euo pipefail

build="$(realpath "${1:?usage: run_fuzzers.sh <fuzz build folder> [seconds]}")"
seconds="${2:-60}"
seed="${QOR_FUZZ_SEED:-1}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

findings="$build/fuzz-findings"
mkdir -p "$findings" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_DOCUMENTS_DIR="$work/home/Documents"

for harness in state preset settings lv2state; do
    mkdir -p "$work/$harness"
    log="$work/$harness.log"
    if ! "$build/tests/fuzz/fuzz_$harness" -max_total_time="$seconds" -seed="$seed" -timeout=5 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$findings/$harness-" \
        "$work/$harness" "$here/corpus/$harness" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$harness found an input that breaks its check; it is in $findings" >&2
        exit 1
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    coverage="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)"
    echo "fuzz_$harness: $runs runs in ${seconds} s, $coverage, no finding"
done
