// The tests' bridge between the extended value of this build, on whichever backend, and the
// format's bits: Bits(value) and Value(bits).
// SPDX-License-Identifier: MIT
#pragma once

#include "conversion/extended.h"
#include "support/x87.h"

#if NEBOKAL_EXTENDED_MPFR
#include "support/bridge_mpfr.h"
#else
#include "support/bridge_native.h"
#endif

namespace nebokal::testing {

inline Extended Value(X87 bits) {
#if NEBOKAL_EXTENDED_MPFR
    return ToMpfrBackend(bits);
#else
    return ToNativeBackend(bits);
#endif
}

}  // namespace nebokal::testing
