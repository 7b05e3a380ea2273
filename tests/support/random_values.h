// Seeded random inputs shared by the comparisons with independent references: decimal entries
// aimed at every part of the extended range, and raw 80-bit values with the edges weighted in.
// The number of cases a test runs is NEBOKAL_RANDOM_CASES, set by the build.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "support/x87.h"

namespace nebokal::testing {

// count is taken in the generator's own 64-bit type, so that callers pass rng() % n as it is on
// 32-bit platforms too.
inline std::string RandomDigits(std::mt19937_64& rng, std::uint64_t count) {
    std::string s;
    for (std::uint64_t i = 0; i < count; ++i) {
        s.push_back(static_cast<char>('0' + rng() % 10));
    }
    return s;
}

// A decimal entry aimed at a random place of the range, the edges weighted in.
inline std::string RandomEntry(std::mt19937_64& rng) {
    const auto length = static_cast<std::size_t>(1 + rng() % 40);
    std::string digits = RandomDigits(rng, length);
    const auto point = static_cast<std::size_t>(rng() % (length + 1));
    long target;
    switch (rng() % 4) {
        case 0:
            target = 4920 + static_cast<long>(rng() % 15);  // overflow edge
            break;
        case 1:
            target = -4965 + static_cast<long>(rng() % 40);  // denormals and underflow to 0
            break;
        default:
            target = -4960 + static_cast<long>(rng() % 9895);
            break;
    }
    const long exponent = target - static_cast<long>(point);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string&&.
    std::string text = rng() % 2 ? "-" : "";
    text += digits.substr(0, point);
    text += '.';
    text += digits.substr(point);
    text += 'e';
    text += std::to_string(exponent);
    return text;
}

// A random finite value of either sign; denormals and the top binades are weighted in.
inline X87 RandomBits(std::mt19937_64& rng) {
    std::uint64_t significand = rng();
    auto top = static_cast<std::uint16_t>(rng() % kExponentMask);  // never all ones: no inf/NaN
    if (rng() % 8 == 0) {
        top = static_cast<std::uint16_t>(rng() % 2);  // denormals and the lowest binade
    } else if (rng() % 8 == 0) {
        top = static_cast<std::uint16_t>(kExponentMask - 1 - rng() % 2);  // the highest binades
    }
    if (top == 0) {
        significand &= ~kIntegerBit;
    } else {
        significand |= kIntegerBit;
    }
    if (rng() % 2) {
        top = static_cast<std::uint16_t>(top | kSignBit);
    }
    return {significand, top};
}

}  // namespace nebokal::testing
