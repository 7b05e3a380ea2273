// Between the native backend's value (the x87 long double) and the format's bits, for the tests.
// Only for builds that have the native backend.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstring>

#include "conversion/extended_native.h"
#include "support/x87.h"

namespace nebokal::testing {

// The x87 layout in memory: the significand, then the sign and the biased exponent.
inline X87 Bits(native_backend::Extended v) {
    X87 bits;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
    std::memcpy(&bits.significand, bytes, sizeof bits.significand);
    std::memcpy(&bits.signExponent, bytes + sizeof bits.significand, sizeof bits.signExponent);
    return bits;
}

inline native_backend::Extended ToNativeBackend(X87 bits) {
    unsigned char bytes[sizeof(native_backend::Extended)] = {};
    std::memcpy(bytes, &bits.significand, sizeof bits.significand);
    std::memcpy(bytes + sizeof bits.significand, &bits.signExponent, sizeof bits.signExponent);
    native_backend::Extended v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

}  // namespace nebokal::testing
