// How a fuzz input becomes the arguments of a calculation: the first byte chooses the decimal
// separator and the unit index (including indexes outside 0-3), the rest is the entry text.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion/conversions.h"

// fuzz/CMakeLists.txt made a target for each conversion it read from conversion/conversions.h.
static_assert(nebokal::kConversions.size() == NEBOKAL_FUZZED_CONVERSIONS,
              "fuzz/CMakeLists.txt did not read every row of conversion/conversions.h");

namespace nebokal::fuzzing {

struct Call {
    std::string_view entry;
    int index = 0;
    char separator = '.';
};

inline bool Decode(const std::uint8_t* data, std::size_t size, Call& call) {
    if (size == 0) {
        return false;
    }
    call.separator = (data[0] & 1) != 0 ? ',' : '.';
    call.index = static_cast<int>((data[0] >> 1) % 6) - 1;  // -1 .. 4
    call.entry = std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
    return true;
}

}  // namespace nebokal::fuzzing
