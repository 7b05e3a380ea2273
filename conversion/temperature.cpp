// Temperature conversion and the fixed result layout.
// SPDX-License-Identifier: MIT
#include "conversion/temperature.h"

#include <cassert>

#include "default_floating_point.h"

namespace nebokal {
namespace {

// Turns a typed temperature into four display texts. The entry is parsed, reduced to Celsius,
// checked against the lower bound, spread over the scales, and each value is formatted with the
// caller's separator. Celsius is the common intermediate, so a Kelvin entry has 273 subtracted and
// then added back, each step rounded. An unreadable or too low entry gives a failed outcome, while
// a bad scale index throws.
constexpr int kTextPrecision = 6;
constexpr int kTextDecimals = 2;

}  // namespace

Extended TempToCelsius(Extended x, int scaleIndex) {
    switch (static_cast<TemperatureScale>(CheckedUnitIndex(scaleIndex, "temperature scale"))) {
        case TemperatureScale::kKelvin:
            return ext::Sub(x, 273);
        case TemperatureScale::kCelsius:
            return x;
        case TemperatureScale::kFahrenheit:
            return ext::Div(ext::Mul(ext::Sub(x, 32), 5), 9);
        case TemperatureScale::kReaumur:
            return ext::Div(ext::Mul(x, 5), 4);
    }
    assert(false && "every checked index is a scale");
    return x;
}

std::array<Extended, kUnitCount> CelsiusToScales(Extended c) {
    const Extended kelvin = ext::Add(c, 273);
    const Extended reaumur = ext::Div(ext::Mul(c, 4), 5);
    const Extended fahrenheit = ext::Add(ext::Div(ext::Mul(c, 9), 5), 32);
    return {c, kelvin, reaumur, fahrenheit};
}

std::string TemperatureText(Extended value, char separator) {
    const DecimalDigitsResult d = DecimalDigits(value, kTextPrecision, kTextDecimals);
    const std::string_view digits = d.Digits();
    // The value reads as 0.DIGITS x 10^e, so a positive e counts the integer digits: digits 3778
    // with e = 2 give 37.78.
    const int e = d.exponent;
    std::string text;
    if (d.negative) {
        text.push_back('-');
    }
    if (e > kTextPrecision) {
        // General layout: d[.ddddd]E<e-1>; the exponent is positive here.
        text.push_back(digits[0]);
        if (digits.size() > 1) {
            text.push_back(separator);
            text.append(digits.substr(1));
        }
        text.push_back('E');
        text.append(std::to_string(e - 1));
        return text;
    }
    // Positions outside the stored digits read as '0', which supplies both trailing zeros and the
    // zeros after the separator in small values. Digits "5" with e = -1 visit positions -1 and 0,
    // giving 0.05.
    const auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                             : '0';
    };
    if (e <= 0) {
        text.push_back('0');
    } else {
        for (int i = 0; i < e; ++i) {
            text.push_back(digitAt(i));
        }
    }
    text.push_back(separator);
    for (int i = e; i < e + kTextDecimals; ++i) {
        text.push_back(digitAt(i));
    }
    return text;
}

ConversionOutcome CalculateTemperature(std::string_view entry, int scaleIndex,
                                       char decimalSeparator) {
    const DefaultFloatingPointScope defaults;
    // Checked before the entry is read, so a bad index throws even when the text is not a number.
    CheckedUnitIndex(scaleIndex, "temperature scale");
    const EntryNumber x = ReadEntryNumber(entry, decimalSeparator);
    if (!x) {
        return FailedOutcome(kNotANumberMessage);
    }
    const Extended c = TempToCelsius(x.value, scaleIndex);
    if (ext::Less(c, kAbsoluteZeroCelsius)) {
        return FailedOutcome(kBelowAbsoluteZeroMessage);
    }
    const std::array<Extended, kUnitCount> scales = CelsiusToScales(c);
    ConversionOutcome outcome;
    for (std::size_t i = 0; i < scales.size(); ++i) {
        outcome.texts[i] = TemperatureText(scales[i], decimalSeparator);
    }
    return outcome;
}

}  // namespace nebokal
