// Distance conversion: kilometres, astronomical units, light-years and parsecs.
//
// From the entry text and the index of its unit, CalculateDistance gives the value in all four
// units as texts in the order km, AU, light-year, parsec, or the not-a-number message with four
// "0" texts. Each result is the entered value times one stored factor, a single rounded extended
// multiplication; the entered unit's own result is the entered value. There is no range check.
// An overflow throws EOverflow and produces no outcome; it can only happen in the first column.
//
// The factors are the program's own approximate ones and deliberately do not agree with each
// other (206265 x 149600000 is not 3.08e13). A cell written Ratio(n, d) holds the extended value
// nearest to n/d, fixed at compile time; nothing is divided at run time. 63271.5 and 3.26 are
// written as ratios too, since a backend's value cannot always be made from a literal.
//
// Texts are in scientific form with six significant digits and at least two exponent digits:
//   1 parsec -> 3.08000E+13, 2.06265E+05, 3.26000E+00, 1.00000E+00
//   1e300 parsec -> 3.08000E+313, ...      0 -> 0.00000E+00
//
// CalculateDistance runs in the default floating-point state whatever state its caller is in (x87
// precision, rounding direction, unmasked traps, raised flags), and gives the caller's state back
// unchanged; the functions beneath it expect the default state.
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

// The units in the order of the window's choices and of the result texts; the window passes the
// position as an int.
enum class DistanceUnit : int {
    kKilometre = 0,
    kAstronomicalUnit = 1,
    kLightYear = 2,
    kParsec = 3
};
inline constexpr int kDistanceUnitCount = static_cast<int>(kUnitCount);

constexpr int UnitIndex(DistanceUnit unit) {
    return static_cast<int>(unit);
}

// The unit of each of the outcome's texts, in their order: that of the choices.
inline constexpr std::array<int, kUnitCount> kDistanceTextUnits = {
    UnitIndex(DistanceUnit::kKilometre), UnitIndex(DistanceUnit::kAstronomicalUnit),
    UnitIndex(DistanceUnit::kLightYear), UnitIndex(DistanceUnit::kParsec)};

using FactorTable = std::array<std::array<Extended, kUnitCount>, kUnitCount>;

// Row: the entered unit; column: the shown unit. The diagonal is never used (1).
inline constexpr FactorTable DistanceFactors = {{
    {1, Ratio(1, 149600000), Ratio(1, 9460000000000), Ratio(1, 30800000000000)},
    {149600000, 1, Ratio(2, 126543), Ratio(1, 206265)},
    {9460000000000, Ratio(126543, 2), 1, Ratio(50, 163)},
    {30800000000000, 206265, Ratio(326, 100), 1},
}};

// Scientific form, precision 6, at least two exponent digits:
//   149600000 -> "1.49600E+08"   -5 -> "-5.00000E+00"   0 -> "0.00000E+00"
std::string DistanceText(Extended value, char separator);

// Throws std::invalid_argument for a unit index outside 0-3.
ConversionOutcome CalculateDistance(std::string_view entry, int unitIndex, char decimalSeparator);

}  // namespace nebokal
