// Reading of the number a user types into a converter's entry field.
//
// The accepted form, and nothing else:
//   spaces*  [+|-]  digits*  [separator digits*]  [(E|e) [+|-] exponent-digits]  spaces*
// where "spaces" means the character 32 only, at least one digit must stand before or after the
// separator (a lone separator reads as 0), and the exponent takes digits one at a time only while
// its signed value is below kExponentStop, so a positive exponent stops at 500 or more and a digit
// left over after that makes the text fail, while a negative one takes all its digits.
// An "E" with no digits means exponent 0.
//
// The value is the correctly rounded extended value of the decimal number written: a single
// rounding to nearest, ties to even. For entries of up to 19 significant digits with a power of
// ten within +-27 this is the same value as accumulating the digits and then scaling by the power
// of ten, since both of those steps are exact there. For longer or larger entries it is the exact
// reading, and the only one that gives the same digits on every platform.
// A value beyond the extended range rejects the text; one too small for it reads as a denormal or
// zero and is accepted.
//
// Examples (separator '.'):  "  12  " -> 12,  "+12" -> 12,  "." -> 0,  "5e" -> 5,
//   "1e0000000005" -> 100000,  "1e4990" rejected (out of range, 499 was below the stop),
//   "1e-5000" -> 0,  "1e5000" rejected (the exponent stops at 500 and a 0 is left over),
//   "2e4932" rejected (out of range),  "1 000" and "1,5" rejected.
//
// This file does not know about units or result texts.
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "conversion/extended.h"

namespace nebokal {

// A positive exponent stops taking digits once its value reaches this.
inline constexpr int kExponentStop = 500;

// The ways an entry can be rejected.
enum class EntryError {
    kNone,          // accepted
    kNoDigits,      // nothing before or after the separator: "", "-", "e5", "abc"
    kTrailingText,  // something other than spaces after the number: "12a", "1 000", "1e5000"
    kOutOfRange,    // the value lies beyond the extended range: "2e4932"
};

struct EntryNumber {
    Extended value = 0;
    EntryError error = EntryError::kNone;

    explicit operator bool() const { return error == EntryError::kNone; }
};

// Reads text with the given decimal separator.
EntryNumber ReadEntryNumber(std::string_view text, char separator);

}  // namespace nebokal
