// The extended value: the 80-bit floating-point format every number of Nebokal lives in, and the
// checked arithmetic on it.
//
// Each operation is one rounding to nearest, ties to even, done in exactly the order the caller
// writes it. An operation whose result leaves the finite range throws EOverflow; a result too
// small for the format quietly becomes a denormal or zero.
//
// Two backends give bit-identical results, and the rest of the rules see only what is declared
// here, in `Extended` and `ext`:
//   native  the compiler's long double, where it is the x87 80-bit format (x86-64 with GCC or
//           Clang); extended_native.h.
//   mpfr    MPFR set up as the same format (64-bit precision, its exponent range, denormals,
//           rounding to nearest), for compilers whose long double is another format (MSVC's
//           64-bit one, AArch64's 128-bit one); extended_mpfr.h.
// The build chooses one (NEBOKAL_EXTENDED=auto|native|mpfr); mpfr defines NEBOKAL_EXTENDED_MPFR.
//
// What each backend provides is the concept ExtendedBackend (extended_common.h), over one type
// per backend whose static members are its functions: NativeBackend and MpfrBackend. The rules
// call them through `ext`, that type for the build's backend: ext::Add(a, b), ext::ReadDecimal(t).
// Each backend's own source checks it against the concept, once, wherever that backend is built.
//
// Ratio(n, d), here, is the extended value nearest to n / d, worked out at compile time with
// integers only, so constant tables need no division at run time:
//   Ratio(1, 3)   -> 0xA.AAAAAAAAAAAAAABp-5 (the last bit rounded up)
//   Ratio(326, 100) -> the value nearest to 3.26, as the literal 3.26L gives it
// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "conversion/extended_common.h"

#if NEBOKAL_EXTENDED_MPFR
#include "conversion/extended_mpfr.h"
namespace nebokal {
using ext = MpfrBackend;
}  // namespace nebokal
#else
#include "conversion/extended_native.h"
namespace nebokal {
using ext = NativeBackend;
}  // namespace nebokal
#endif

namespace nebokal {
using Extended = ext::Extended;
}  // namespace nebokal

namespace nebokal::ext_detail {

// The value nearest to n / d (both positive, below 2^62), rounded to a 64-bit significand with
// ties to even, as a significand and a power of two.
struct RatioParts {
    std::uint64_t significand;
    int exponent;
};

inline constexpr std::uint64_t kRatioLimit = std::uint64_t{1} << 62;

constexpr RatioParts NearestRatio(std::uint64_t n, std::uint64_t d) {
    assert(n > 0 && d > 0 && n < kRatioLimit && d < kRatioLimit);
    // Scale so that 1 <= n / d < 2, then take 64 quotient bits one at a time.
    int exponent = 0;
    const int shiftN = std::countl_zero(n) - std::countl_zero(d);
    if (shiftN > 0) {
        n <<= shiftN;
    } else {
        d <<= -shiftN;
    }
    exponent -= shiftN;
    if (n < d) {
        n <<= 1;
        --exponent;
    }
    std::uint64_t q = 0;
    for (int bit = 0; bit < 64; ++bit) {
        q <<= 1;
        if (n >= d) {
            n -= d;
            q |= 1;
        }
        n <<= 1;
    }
    // n is now twice the remainder: compare it with d for the rounding.
    if (n > d || (n == d && (q & 1) != 0)) {
        ++q;
        if (q == 0) {  // carried out of 64 bits
            q = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {q, exponent - 63};
}

}  // namespace nebokal::ext_detail

namespace nebokal {

// The extended value nearest to n / d, fixed at compile time.
consteval Extended Ratio(std::uint64_t n, std::uint64_t d) {
    const ext_detail::RatioParts parts = ext_detail::NearestRatio(n, d);
    return ext::FromParts(false, parts.significand, parts.exponent);
}

}  // namespace nebokal
