#pragma once

/** Marks a function made of loops over independent samples to be built twice: for the
    x86-64 baseline (SSE2, four lanes) and for AVX2 (eight lanes), the one to run chosen
    by the processor when the library loads (GCC's function multi-versioning). Both builds
    do the same IEEE operations in the same order, only more lanes at once, and neither
    fuses a multiply with an add (the build is ISO C++, which leaves contraction off), so
    the results are the same on every processor. Elsewhere the baseline build alone. */
#if defined(__GNUC__) && ! defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define QOR_VECTOR_CLONES __attribute__ ((target_clones ("avx2", "default")))
#else
#define QOR_VECTOR_CLONES
#endif
