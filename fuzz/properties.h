// What every fuzz target checks on each input, beyond the sanitizers' own checks: texts never
// show INF or NAN, every result text is itself an accepted entry, it reads back close to the value
// it shows, and a calculation fails only in the ways it may. A failed check aborts, which the
// fuzzer reports with the input.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "conversion/digits.h"
#include "conversion/entry.h"
#include "conversion/extended.h"
#include "conversion/outcome.h"
#include "input.h"
#include "support/bridge.h"
#include "support/mpfr80.h"
#include "support/x87.h"

namespace nebokal::fuzzing {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

inline bool ContainsInfOrNan(std::string_view text) {
    std::string upper;
    for (char c : text) {
        upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return upper.find("INF") != std::string::npos || upper.find("NAN") != std::string::npos;
}

// The value exactly, in MPFR.
inline void ExactValue(mpfr_t out, Extended v) {
    testing::SetX87(out, testing::Bits(v));
}

// The value a calculation should have produced, worked out again by MPFR as the 80-bit format;
// the code under test and the reference must agree bit for bit.
inline void RequireSameAsReference(Extended ours, const std::optional<testing::X87>& reference,
                                   const std::string& what) {
    Require(reference.has_value(), what + ": MPFR overflows where the calculation did not");
    Require(testing::Bits(ours) == *reference,
            what + ": " + testing::Describe(testing::Bits(ours)) + " but MPFR gives " +
                testing::Describe(*reference));
}

// The result text is an accepted entry, and its reading lies within half a unit of its last
// significant digit of the value, plus the half unit at the 18th significant digit that the first
// of the two roundings of the digit rule may add. The layouts keep at most `precision`
// significant digits: the fixed layout pads the rest with zeros (999726.5 shows as 999727.00), so
// the last significant digit is the last shown one or the precision-th, whichever comes first.
inline void CheckResultText(const std::string& text, Extended value, char separator,
                            int precision) {
    Require(!ContainsInfOrNan(text), "INF or NAN in " + text);
    const EntryNumber read = ReadEntryNumber(text, separator);
    Require(static_cast<bool>(read), "result text not accepted: " + text);

    // The place of the last shown digit: count the digits after the separator, less the exponent.
    const std::size_t sep = text.find(separator);
    const std::size_t e = text.find('E');
    long lastPlace = 0;
    if (sep != std::string::npos) {
        const std::size_t end = e == std::string::npos ? text.size() : e;
        lastPlace = -static_cast<long>(end - sep - 1);
    }
    long exponent = 0;
    if (e != std::string::npos) {
        exponent = std::strtol(text.c_str() + e + 1, nullptr, 10);
        lastPlace += exponent;
    }
    // The place of the first significant digit, where the text has one.
    const std::size_t lead = text.find_first_of("123456789");
    if (lead != std::string::npos && (e == std::string::npos || lead < e)) {
        const std::size_t point =
            sep == std::string::npos ? (e == std::string::npos ? text.size() : e) : sep;
        const long leadPlace = (lead < point ? static_cast<long>(point - lead) - 1
                                             : -static_cast<long>(lead - point)) +
                               exponent;
        lastPlace = std::max(lastPlace, leadPlace - (precision - 1));
    }

    mpfr_t shown, exact, difference, bound, eighteenth;
    mpfr_inits2(512, shown, exact, difference, bound, eighteenth, static_cast<mpfr_ptr>(nullptr));
    std::string plain = text;
    if (sep != std::string::npos) {
        plain[sep] = '.';
    }
    mpfr_set_str(shown, plain.c_str(), 10, MPFR_RNDN);
    ExactValue(exact, value);
    mpfr_sub(difference, shown, exact, MPFR_RNDN);
    mpfr_abs(difference, difference, MPFR_RNDN);
    // Half a unit of the last shown digit.
    mpfr_set_si(bound, 10, MPFR_RNDN);
    mpfr_pow_si(bound, bound, lastPlace, MPFR_RNDN);
    mpfr_div_2ui(bound, bound, 1, MPFR_RNDN);
    // Half a unit of the 18th significant digit of the value.
    if (!mpfr_zero_p(exact)) {
        mpfr_abs(eighteenth, exact, MPFR_RNDN);
        mpfr_log10(eighteenth, eighteenth, MPFR_RNDU);
        mpfr_floor(eighteenth, eighteenth);
        const long top = mpfr_get_si(eighteenth, MPFR_RNDN);
        mpfr_set_si(eighteenth, 10, MPFR_RNDN);
        mpfr_pow_si(eighteenth, eighteenth, top - (kSignificantDigits - 1), MPFR_RNDN);
        mpfr_div_2ui(eighteenth, eighteenth, 1, MPFR_RNDN);
        mpfr_add(bound, bound, eighteenth, MPFR_RNDU);
    }
    const bool within = mpfr_lessequal_p(difference, bound) != 0;
    mpfr_clears(shown, exact, difference, bound, eighteenth, static_cast<mpfr_ptr>(nullptr));
    Require(within, "result text " + text + " is further than half a unit from its value");
}

// Runs a calculation and checks how it may fail: an index outside 0-3 throws
// std::invalid_argument and nothing else, and EOverflow comes only for an entry of at least
// overflowFloor in magnitude (never, without one). Returns the outcome, or nothing when the
// calculation threw.
template <typename Calculate>
std::optional<ConversionOutcome> RunChecked(const Call& call, Calculate calculate,
                                            std::optional<testing::X87> overflowFloor) {
    try {
        std::optional<ConversionOutcome> outcome =
            calculate(call.entry, call.index, call.separator);
        Require(call.index >= 0 && call.index <= 3, "no invalid_argument for a bad index");
        return outcome;
    } catch (const std::invalid_argument&) {
        Require(call.index < 0 || call.index > 3, "invalid_argument for a valid index");
    } catch (const EOverflow&) {
        const EntryNumber x = ReadEntryNumber(call.entry, call.separator);
        Require(x && overflowFloor && !ext::Less(ext::Abs(x.value), testing::Value(*overflowFloor)),
                "EOverflow for a small entry: " + std::string(call.entry));
    }
    return std::nullopt;
}

// The fuzz input decoded into `call` and run through RunChecked, with the overflow floor that
// overflowFloor(call) gives: the outcome, or nothing when the input is no call or the calculation
// threw.
template <typename Calculate, typename OverflowFloor>
std::optional<ConversionOutcome> DecodeAndRun(const std::uint8_t* data, std::size_t size,
                                              Call& call, Calculate calculate,
                                              OverflowFloor overflowFloor) {
    if (!Decode(data, size, call)) {
        return std::nullopt;
    }
    return RunChecked(call, calculate, overflowFloor(call));
}

// A failed outcome shows "0" in every result.
inline void RequireZeroTexts(const ConversionOutcome& outcome) {
    for (const std::string& t : outcome.texts) {
        Require(t == "0", "a failed outcome's text is not 0");
    }
}

}  // namespace nebokal::fuzzing
