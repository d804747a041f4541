#pragma once

// BEAM_ADDRESS_SANITIZER is 1 when AddressSanitizer is built in: GCC says so by a macro, clang
// by a feature. Its own memory and slowness hide what some tests measure.
#if defined(__SANITIZE_ADDRESS__)
#define BEAM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BEAM_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef BEAM_ADDRESS_SANITIZER
#define BEAM_ADDRESS_SANITIZER 0
#endif
