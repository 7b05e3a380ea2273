// What both backends of the extended value share: the error the arithmetic raises and the number
// of significant digits the digit generation gives.
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace nebokal {

// Raised by any arithmetic step whose result is not finite.
class EOverflow : public std::runtime_error {
  public:
    EOverflow() : std::runtime_error("Floating point overflow") {}
};

// Significant digits of the decimal digit generation: enough to tell every extended value from
// its neighbours.
inline constexpr int kSignificantDigits = 18;

}  // namespace nebokal
