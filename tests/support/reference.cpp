// The calculations' MPFR reference, step by step on the format's bits.
// SPDX-License-Identifier: MIT
#include "support/reference.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "support/mpfr80.h"

namespace nebokal::testing {
namespace {

// One step with an integer operand (exact in the format); nothing once a step has overflowed.
std::optional<X87> Step(Operation operation, const std::optional<X87>& a, std::uint64_t b) {
    if (!a) {
        return std::nullopt;
    }
    return ReferenceOperation(operation, *a, FromParts(false, b, 0));
}

// The factors as the numbers they stand for; "1/N" is the reciprocal of N. The diagonal is not a
// factor: an entry's own unit shows the entry.
// clang-format off
const char* const kFactors[4][4] = {
    {nullptr,     "1/149600000", "1/9.46e12", "1/3.08e13"},
    {"149600000", nullptr,       "1/63271.5", "1/206265"},
    {"9.46e12",   "63271.5",     nullptr,     "1/3.26"},
    {"3.08e13",   "206265",      "3.26",      nullptr},
};
// clang-format on

X87 RoundedFactor(const char* number) {
    // All of them are normal, well inside the exponent range: one rounding to 64 bits suffices.
    mpfr_t value;
    mpfr_init2(value, 64);
    if (number[0] == '1' && number[1] == '/') {
        // 1/N rounded once: N read exactly at high precision, then divided.
        mpfr_t n;
        mpfr_init2(n, 512);
        mpfr_set_str(n, number + 2, 10, MPFR_RNDN);
        mpfr_ui_div(value, 1, n, MPFR_RNDN);
        mpfr_clear(n);
    } else {
        mpfr_set_str(value, number, 10, MPFR_RNDN);
    }
    const X87 bits = ToX87(value);
    mpfr_clear(value);
    return bits;
}

}  // namespace

std::optional<X87> ReferenceCelsius(X87 x, int scaleIndex) {
    switch (scaleIndex) {
        case 0:
            return Step(mpfr_sub, x, 273);
        case 1:
            return x;
        case 2:
            return Step(mpfr_div, Step(mpfr_mul, Step(mpfr_sub, x, 32), 5), 9);
        case 3:
            return Step(mpfr_div, Step(mpfr_mul, x, 5), 4);
    }
    assert(false && "a scale index is 0-3");
    return std::nullopt;
}

std::array<std::optional<X87>, 4> ReferenceScales(X87 c) {
    return {c, Step(mpfr_add, c, 273), Step(mpfr_div, Step(mpfr_mul, c, 4), 5),
            Step(mpfr_add, Step(mpfr_div, Step(mpfr_mul, c, 9), 5), 32)};
}

X87 ReferenceDistanceFactor(int from, int to) {
    assert(from >= 0 && from < 4 && to >= 0 && to < 4 && from != to);
    static const auto kRounded = [] {
        std::array<std::array<X87, 4>, 4> rounded{};
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t column = 0; column < 4; ++column) {
                if (row != column) {
                    rounded[row][column] = RoundedFactor(kFactors[row][column]);
                }
            }
        }
        return rounded;
    }();
    return kRounded[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
}

std::array<std::optional<X87>, 4> ReferenceDistances(X87 x, int unitIndex) {
    assert(unitIndex >= 0 && unitIndex < 4);
    std::array<std::optional<X87>, 4> values;
    for (int shown = 0; shown < 4; ++shown) {
        values[static_cast<std::size_t>(shown)] =
            shown == unitIndex
                ? x
                : ReferenceOperation(mpfr_mul, x, ReferenceDistanceFactor(unitIndex, shown));
    }
    return values;
}

}  // namespace nebokal::testing
