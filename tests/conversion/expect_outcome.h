// Test helper for the calculations' tables: one calculation of a row's entry, written with the
// separator under test, must give no message and the row's four texts (written with a full stop
// in the table) with that separator, in the order the calculation returns them.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "conversion/outcome.h"
#include "support/separator.h"

namespace nebokal::testing {

using Calculation = ConversionOutcome (*)(std::string_view entry, int unitIndex, char separator);

inline void ExpectTexts(Calculation calculation, const char* entry, int unitIndex, char separator,
                        const std::array<const char*, kUnitCount>& texts) {
    const ConversionOutcome out =
        calculation(WithSeparator(entry, separator), unitIndex, separator);
    EXPECT_FALSE(out.message.has_value());
    for (std::size_t i = 0; i < kUnitCount; ++i) {
        EXPECT_EQ(out.texts[i], WithSeparator(texts[i], separator)) << "result " << i;
    }
}

}  // namespace nebokal::testing
