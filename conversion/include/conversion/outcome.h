// The result of one calculation, shared by both converters.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>

namespace nebokal {

struct ConversionOutcome {
    std::array<std::string, 4> texts;    // the converter's fixed order
    std::optional<std::string> message;  // set when the calculation failed; the texts are then "0"
};

// A failed calculation: the message and four "0" texts.
inline ConversionOutcome FailedOutcome(const char* message) {
    return {{"0", "0", "0", "0"}, message};
}

// The message for an entry that is not a number.
inline constexpr const char* kNotANumberMessage = "GRESKA !!! Unet podatak nije broj";

}  // namespace nebokal
