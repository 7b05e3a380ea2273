// Temperature conversion: Kelvin, Celsius, Fahrenheit and Reaumur.
//
// From the entry text and the index of its scale, CalculateTemperature gives the value on all four
// scales as texts in the order Celsius, Kelvin, Reaumur, Fahrenheit, or one error message with four
// "0" texts. Every step is one rounded extended operation in the order written below; an overflow
// in any of them throws EOverflow and produces no outcome.
//
//   to Celsius:  Kelvin c = x - 273          Celsius c = x
//                Fahrenheit c = ((x - 32) * 5) / 9      Reaumur c = (x * 5) / 4
//   check:       c < -273 is rejected; -273 itself passes (the offset is 273, not 273.15)
//   from it:     kelvin = c + 273,  reaumur = (c * 4) / 5,  fahrenheit = ((c * 9) / 5) + 32
//
// Texts use at most six significant digits and two decimals, in the fixed layout, or in the
// general scientific layout once the value has more than six integer digits:
//   100 Fahrenheit -> 37.78, 310.78, 30.22, 100.00
//   1000000 Celsius -> 1E6, 1.00027E6, 800000.00, 1.80003E6
//   -0.004 Celsius -> 0.00, 273.00, 0.00, 31.99
//
// CalculateTemperature runs in the default floating-point state whatever state its caller is in
// (x87 precision, rounding direction, unmasked traps, raised flags), and gives the caller's state
// back unchanged; the functions beneath it expect the default state.
//
// This file knows nothing of windows; the caller supplies the decimal separator.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "conversion/digits.h"
#include "conversion/entry.h"
#include "conversion/extended.h"
#include "conversion/outcome.h"

namespace nebokal {

// The scales in the order of the window's choices; the window passes the position as an int.
enum class TemperatureScale : int { kKelvin = 0, kCelsius = 1, kFahrenheit = 2, kReaumur = 3 };
inline constexpr int kTemperatureScaleCount = static_cast<int>(kUnitCount);

constexpr int ScaleIndex(TemperatureScale scale) {
    return static_cast<int>(scale);
}

// The scale of each of the outcome's texts, in their order.
inline constexpr std::array<int, kUnitCount> kTemperatureTextScales = {
    ScaleIndex(TemperatureScale::kCelsius), ScaleIndex(TemperatureScale::kKelvin),
    ScaleIndex(TemperatureScale::kReaumur), ScaleIndex(TemperatureScale::kFahrenheit)};

// The lowest accepted Celsius value.
inline constexpr Extended kAbsoluteZeroCelsius = -273;

inline constexpr const char* kBelowAbsoluteZeroMessage =
    "GRESKA !!! Uneta temperatura manja od apsolutne nule.";

// Throws std::invalid_argument for a scale index outside 0-3.
Extended TempToCelsius(Extended x, int scaleIndex);

// The order is celsius, kelvin, reaumur, fahrenheit.
std::array<Extended, kUnitCount> CelsiusToScales(Extended c);

// Fixed form, precision 6, 2 decimals:
//   12345.678 -> "12345.70"   0.005 -> "0.01"   1000273 -> "1.00027E6"   0 -> "0.00"
std::string TemperatureText(Extended value, char separator);

ConversionOutcome CalculateTemperature(std::string_view entry, int scaleIndex,
                                       char decimalSeparator);

}  // namespace nebokal
