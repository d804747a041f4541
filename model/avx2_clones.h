#pragma once

// A hot loop also built for AVX2, chosen at run time: wider, and VEX-encoded, so that it does
// not stall when code run before it (the toolkit's drawing) left the AVX registers dirty.
// GCC builds everything it calls into each build (flatten), or loops it leaves out of line
// would stay those of the default build; clang takes no flatten beside the clones. Neither
// build contracts a multiply and an add, so both give the same bits.
#if defined(__x86_64__) && defined(__clang__)
#define BEAM_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#elif defined(__x86_64__) && defined(__GNUC__)
#define BEAM_AVX2_CLONES __attribute__((target_clones("avx2", "default"), flatten))
#else
#define BEAM_AVX2_CLONES
#endif
