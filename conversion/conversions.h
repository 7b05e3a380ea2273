// The program's conversions, one row each, in the order the launcher offers them: a name, the
// calculation that reads an entry in one of four units and gives its value in all four, and the
// unit each of its texts is in. What a
// conversion looks like on the screen (its window, captions and explanations) is the windows'
// business, in forms/converters.h; this table is what the core, its digit file and its tests know.
//
// Example: the temperature row's calculation, given "100" in its unit 2 (Fahrenheit) with a '.'
// separator, gives the texts "37.78", "310.78", "30.22", "100.00" (Celsius, Kelvin, Reaumur,
// Fahrenheit) and no message; its text units are {1, 0, 3, 2}: the first text is in unit 1.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "conversion/distance.h"
#include "conversion/outcome.h"
#include "conversion/temperature.h"

namespace nebokal {

struct Conversion {
    std::string_view name;  // lower case, one word: names its fuzz target and its tests
    Calculation calculate;
    std::array<int, kUnitCount> textUnits;  // the unit index of each text of its outcome
};

// One row a line: fuzz/CMakeLists.txt reads the names from here, a fuzz target for each.
inline constexpr std::array kConversions = {
    Conversion{"temperature", &CalculateTemperature, kTemperatureTextScales},
    Conversion{"distance", &CalculateDistance, kDistanceTextUnits},
};

// Each conversion gives one text in each of its units.
consteval bool EachUnitHasOneText() {
    for (const Conversion& conversion : kConversions) {
        std::array<int, kUnitCount> seen{};
        for (const int unit : conversion.textUnits) {
            if (unit < 0 || unit >= static_cast<int>(kUnitCount) ||
                ++seen[static_cast<std::size_t>(unit)] != 1) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EachUnitHasOneText(), "a conversion's texts must be in its four units, one each");

// The place of the row of that name in kConversions, or kConversions.size() where there is none.
// (An index, not a pointer: GCC 12 cannot compare a pointer with nullptr while compiling when
// UndefinedBehaviorSanitizer instruments it.)
constexpr std::size_t ConversionIndex(std::string_view name) {
    for (std::size_t index = 0; index < kConversions.size(); ++index) {
        if (kConversions[index].name == name) {
            return index;
        }
    }
    return kConversions.size();
}

// The row of that name, found while compiling: naming no row fails to compile.
consteval const Conversion& ConversionNamed(std::string_view name) {
    const std::size_t index = ConversionIndex(name);
    if (index == kConversions.size()) {
        throw std::invalid_argument("no conversion of that name");
    }
    return kConversions[index];
}

}  // namespace nebokal
