// Reading a plain decimal number into the 80-bit extended format, exactly: the value is rounded
// once, to nearest with ties to even, for any number of digits and any length of exponent, with
// denormals and the overflow edge of the format. Standard C++ and integer arithmetic only: no C
// runtime locale and no platform call, so the same text gives the same bits everywhere.
//
// The text is "[+|-]digits[.digits][(e|E)[+|-]digits]" with '.' as the point, whatever the
// program's regional settings; entry.cpp checks the entry's own form and hands it on written so.
// This file knows nothing of either backend of the extended value: it gives the format's bits.
//
// Examples: "0.1" -> significand 0xCCCCCCCCCCCCCCCD, sign/exponent 0x3FFB;
//           "-0" -> 0 with the sign bit;  "2e4932" -> overflow;  "1e-5000" -> 0.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace nebokal {

// A value of the 80-bit format as it is stored.
struct ExtendedBits {
    std::uint64_t significand = 0;   // with the explicit integer bit (clear for denormals)
    std::uint16_t signExponent = 0;  // the sign bit, then the 15-bit biased exponent
    bool overflow = false;           // the value lies beyond the largest finite one
};

// The parts of the text as written.
struct DecimalNumber {
    bool negative = false;
    std::string_view integer;   // digits before the point
    std::string_view fraction;  // digits after it
    std::int64_t exponent = 0;  // taken at most about 10^12 in magnitude
};

// The same number as significant digits (integer digits, then fraction digits, without leading
// or trailing zeros) times 10^exponent; no digit at all means zero.
struct SignificantDecimal {
    std::string_view integer;
    std::string_view fraction;
    std::int64_t exponent = 0;
};

DecimalNumber ParseDecimal(std::string_view text);
SignificantDecimal Significant(const DecimalNumber& number);

// The correctly rounded value of text.
ExtendedBits ReadDecimalBits(std::string_view text);

}  // namespace nebokal
