// Between the MPFR backend's value and the format's bits, for the tests.
// SPDX-License-Identifier: MIT
#pragma once

#include "conversion/extended_mpfr.h"
#include "support/x87.h"

namespace nebokal::testing {

inline X87 Bits(mpfr_backend::Extended v) {
    return {v.Significand(), v.SignExponent()};
}

inline mpfr_backend::Extended ToMpfrBackend(X87 bits) {
    return mpfr_backend::Extended::FromBits(bits.significand, bits.signExponent);
}

}  // namespace nebokal::testing
