// Distance conversion and the scientific result layout.
// SPDX-License-Identifier: MIT
#include "conversion/distance.h"

#include "default_floating_point.h"

namespace nebokal {
namespace {

constexpr std::size_t kTextPrecision = 6;
constexpr std::size_t kMinExponentDigits = 2;

}  // namespace

std::string DistanceText(Extended value, char separator) {
    const DecimalDigitsResult d =
        DecimalDigits(value, static_cast<int>(kTextPrecision), kNoDecimalLimit);
    const std::string_view digits = d.Digits();
    std::string text;
    if (d.negative) {
        text.push_back('-');
    }
    // Zero and denormal values come back with no digits, so digits[0] must not be read for them.
    text.push_back(d.IsZero() ? '0' : digits[0]);
    text.push_back(separator);
    for (std::size_t i = 1; i < kTextPrecision; ++i) {
        // DecimalDigits drops trailing zeros: 3.26 arrives as "326" and is filled up to 3.26000.
        text.push_back(i < digits.size() ? digits[i] : '0');
    }
    text.push_back('E');
    // The digits mean 0.d1d2... x 10^E, so putting d1 before the separator lowers the exponent by
    // one: 149600000 has E = 9 and shows E+08. Zero has E = 0 and would otherwise show E-01.
    const int exponent = d.IsZero() ? 0 : d.exponent - 1;
    text.push_back(exponent < 0 ? '-' : '+');
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    for (std::size_t i = magnitude.size(); i < kMinExponentDigits; ++i) {
        text.push_back('0');
    }
    text.append(magnitude);
    return text;
}

ConversionOutcome CalculateDistance(std::string_view entry, int unitIndex, char decimalSeparator) {
    // Opened before the entry is read, so reading, multiplying and digit generation share one
    // state; the destructor also runs when EOverflow leaves the function.
    const DefaultFloatingPointScope defaults;
    const std::size_t unit = CheckedUnitIndex(unitIndex, "distance unit");
    const EntryNumber x = ReadEntryNumber(entry, decimalSeparator);
    if (!x) {
        return FailedOutcome(kNotANumberMessage);
    }
    const auto& row = DistanceFactors[unit];
    // Compute all four before writing any text, so an overflow leaves no partial outcome.
    std::array<Extended, kUnitCount> values{};
    for (std::size_t shown = 0; shown < values.size(); ++shown) {
        // A product too small for a normal value does not throw; its text is zero.
        values[shown] = shown == unit ? x.value : ext::Mul(x.value, row[shown]);
    }
    ConversionOutcome outcome;
    for (std::size_t i = 0; i < values.size(); ++i) {
        outcome.texts[i] = DistanceText(values[i], decimalSeparator);
    }
    return outcome;
}

}  // namespace nebokal
