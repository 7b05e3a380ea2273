// The two calculations worked out again with MPFR set up as the 80-bit format (mpfr80.h): the
// reference the tests, the digit-file generator and the fuzz targets check the rules against. Each
// step is one ReferenceOperation, in the order the rules take them; a value is nothing where its
// step, or one before it, leaves the finite range. Works on the format's bits and knows neither
// backend nor the rules' constants. Built only where MPFR exists (NEBOKAL_HAVE_MPFR).
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>

#include "support/x87.h"

namespace nebokal::testing {

// Temperature, to Celsius from the scale of the index: 0 Kelvin x - 273, 1 Celsius x,
// 2 Fahrenheit (x - 32) * 5 / 9, 3 Reaumur x * 5 / 4.
std::optional<X87> ReferenceCelsius(X87 x, int scaleIndex);

// Temperature, the four results from Celsius in the order shown: Celsius c, Kelvin c + 273,
// Reaumur c * 4 / 5, Fahrenheit c * 9 / 5 + 32.
std::array<std::optional<X87>, 4> ReferenceScales(X87 c);

// Distance, the factor from one unit to another (0 km, 1 AU, 2 light-year, 3 parsec; two
// different ones): the number it stands for, rounded once to the format. The numbers are
// 1 AU = 149600000 km, 1 light-year = 9.46e12 km = 63271.5 AU and 1 parsec = 3.08e13 km =
// 206265 AU = 3.26 light-years.
X87 ReferenceDistanceFactor(int from, int to);

// Distance, the four results of an entry in the unit of the index, in the order shown: the entry
// itself in its own unit, the entry times the factor in each other one.
std::array<std::optional<X87>, 4> ReferenceDistances(X87 x, int unitIndex);

}  // namespace nebokal::testing
