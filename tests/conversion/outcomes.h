// One line of the digit file: an entry with its separator and unit index, and what every
// conversion makes of it, written exactly. Shared by the file's generator and its test.
//
// A line holds 3 + 5 fields per conversion (13 for two), separated by tabs:
//   separator, unit index, entry,
//   then for each conversion, in the order of kConversions (conversion/conversions.h):
//   its four texts and its message (empty when there is none).
// A calculation that overflows gives no texts ("-" four times) and the message of the error, as
// "EOverflow: Floating point overflow". Entries never hold a tab or a line break.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "conversion/conversions.h"
#include "conversion/extended_common.h"

namespace nebokal::testing {

inline constexpr char kFieldSeparator = '\t';

template <typename Calculate>
std::string OutcomeFields(Calculate calculate, std::string_view entry, int index, char separator) {
    std::string out;
    try {
        const ConversionOutcome outcome = calculate(entry, index, separator);
        for (const std::string& text : outcome.texts) {
            out += text;
            out += kFieldSeparator;
        }
        out += outcome.message.value_or("");
    } catch (const EOverflow& e) {
        out = std::string("-\t-\t-\t-\tEOverflow: ") + e.what();
    }
    return out;
}

inline std::string OutcomeLine(std::string_view entry, int index, char separator) {
    std::string line;
    line += separator;
    line += kFieldSeparator;
    line += std::to_string(index);
    line += kFieldSeparator;
    line += entry;
    for (const Conversion& conversion : kConversions) {
        line += kFieldSeparator;
        line += OutcomeFields(conversion.calculate, entry, index, separator);
    }
    return line;
}

}  // namespace nebokal::testing
