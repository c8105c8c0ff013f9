#!/bin/sh
# The engine is built for several processors (baseline, AVX2, AVX-512) and must give the
# same samples on each: no build may fuse a multiply with an add, which rounds once where
# the others round twice. Fails if the given program holds any fused multiply-add:
#   no_fused_multiply_add.sh <program>
program=${1:?usage: no_fused_multiply_add.sh <program>}
fused=$(objdump -d --no-show-raw-insn "$program" | grep -E '\svfn?m(add|sub)[0-9]*[ps][sd]\s' | head -5)

if [ -n "$fused" ]; then
    echo "fused multiply-adds in $program:"
    echo "$fused"
    exit 1
fi

echo "no fused multiply-add in $program"
