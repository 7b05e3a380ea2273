// The result of one calculation, shared by both converters.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nebokal {

// Each converter has four units, shows its value in all four in a fixed order, and takes the unit
// of an entry as an index 0-3 into that order.
inline constexpr std::size_t kUnitCount = 4;

// The unit index as an array index. An index outside 0-3 is a programming error of the caller,
// not a user's entry: std::invalid_argument, naming `what` ("temperature scale", "distance unit").
inline std::size_t CheckedUnitIndex(int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= kUnitCount) {
        throw std::invalid_argument(std::string(what) + " index outside 0-3");
    }
    return static_cast<std::size_t>(index);
}

struct ConversionOutcome {
    std::array<std::string, kUnitCount> texts;  // the converter's fixed order
    std::optional<std::string> message;  // set when the calculation failed; the texts are then "0"
};

// A converter's calculation: the entry as typed, the index of its unit (0-3) and the decimal
// separator the entry is read with.
using Calculation = ConversionOutcome (*)(std::string_view entry, int unitIndex,
                                          char decimalSeparator);

// A failed calculation: the message and four "0" texts.
inline ConversionOutcome FailedOutcome(const char* message) {
    return {{"0", "0", "0", "0"}, message};
}

// The message for an entry that is not a number.
inline constexpr const char* kNotANumberMessage = "GRESKA !!! Unet podatak nije broj";

}  // namespace nebokal
