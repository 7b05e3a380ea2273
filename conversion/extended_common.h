// What both backends of the extended value share: the error the arithmetic raises and the number
// of significant digits the digit generation gives.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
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

// The digits a backend generates: d1 d2 ... d18 (never a leading zero) and the exponent E of the
// form 0.d1d2... x 10^E.
struct LeadingDigits {
    std::array<char, kSignificantDigits> digits{};
    int exponent = 0;
};

}  // namespace nebokal
