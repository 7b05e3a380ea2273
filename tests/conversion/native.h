// The tests' bridge between the extended value and the compiler's x87 long double, whichever
// backend the rules are built on; the tests run where long double is the 80-bit format.
#pragma once

#include "conversion/extended.h"

namespace nebokal::testing {

inline long double N(Extended v) {
    return ext::ToNative(v);
}
inline Extended E(long double v) {
    return ext::FromNative(v);
}

}  // namespace nebokal::testing
