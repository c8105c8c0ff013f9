#pragma once

/** Marks a function made of sample loops to be built three times: for the x86-64
    baseline (SSE2, four lanes), for AVX2 (eight lanes) and for x86-64-v4 (AVX-512, whose
    32 vector registers hold every state and coefficient of the front stages' loop, which
    the 16 of the others spill to the stack), the one to run chosen by the processor when
    the library loads (GCC's function multi-versioning). All three do the same IEEE
    operations in the same order and none fuses a multiply with an add (the build says
    -ffp-contract=off), so the results are the same on every processor. Elsewhere the
    baseline build alone, as also under ThreadSanitizer, whose runtime is not yet up
    when the loader runs the function that picks the clone. */
#if defined(__SANITIZE_THREAD__)
#define QOR_VECTOR_CLONES
#elif defined(__GNUC__) && ! defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define QOR_VECTOR_CLONES __attribute__ ((target_clones ("arch=x86-64-v4", "avx2", "default")))
#else
#define QOR_VECTOR_CLONES
#endif
