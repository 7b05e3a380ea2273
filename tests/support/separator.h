// Test helper: writes a text that uses '.' as the decimal separator with another separator.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace nebokal::testing {

inline std::string WithSeparator(std::string_view text, char separator) {
    std::string out(text);
    std::replace(out.begin(), out.end(), '.', separator);
    return out;
}

inline constexpr char kSeparators[] = {'.', ','};

}  // namespace nebokal::testing
