// Entry reading: checks the accepted form by hand, then reads the value with one correct rounding.
// SPDX-License-Identifier: MIT
#include "conversion/entry.h"

#include <string>

namespace nebokal {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Below 10^-(digits + this) a value is under half the smallest denormal (about 1.8e-4951).
constexpr std::size_t kUnderflowMargin = 5000;

// Whether the decimal number written by digits is larger than limit.
bool ExceedsLimit(std::string_view digits, std::size_t limit) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return false;
    }
    std::size_t value = 0;
    for (std::size_t i = first; i < digits.size(); ++i) {
        value = value * 10 + static_cast<std::size_t>(digits[i] - '0');
        if (value > limit) {
            return true;
        }
    }
    return false;
}

// Shapes that fit here are read without touching the heap.
constexpr std::size_t kShortText = 96;

// What Normalize writes besides the digits: a '-', the '0' before the integer digits, the '.',
// the 'e', the exponent's sign and the '0' before the exponent digits.
constexpr std::size_t kNormalizedExtra = 6;

template <typename Out>
void Normalize(Out& out, bool negative, std::string_view integer, std::string_view fraction,
               char exponentSign, std::string_view exponent) {
    if (negative) {
        out.push_back('-');
    }
    out.push_back('0');
    out.append(integer);
    out.push_back('.');
    out.append(fraction);
    out.push_back('e');
    out.push_back(exponentSign);
    out.push_back('0');
    out.append(exponent);
}

struct ShortBuffer {
    char data[kShortText + 1];
    std::size_t size = 0;
    void push_back(char c) { data[size++] = c; }
    void append(std::string_view s) {
        for (char c : s) {
            data[size++] = c;
        }
    }
    const char* c_str() {
        data[size] = '\0';
        return data;
    }
};

}  // namespace

EntryNumber ReadEntryNumber(std::string_view text, char separator) {
    std::size_t i = 0;
    const std::size_t end = text.size();
    auto takeDigits = [&]() {
        const std::size_t start = i;
        while (i < end && IsDigit(text[i])) {
            ++i;
        }
        return text.substr(start, i - start);
    };

    while (i < end && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view integer = takeDigits();
    bool hasSeparator = false;
    std::string_view fraction;
    if (i < end && text[i] == separator) {
        hasSeparator = true;
        ++i;
        fraction = takeDigits();
    }
    if (integer.empty() && !hasSeparator) {
        return {0, EntryError::kNoDigits};
    }

    char exponentSign = '+';
    std::string_view exponent;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            exponentSign = text[i];
            ++i;
        }
        const std::size_t start = i;
        int value = 0;  // only tracked for a positive exponent, which stops at kExponentStop
        while (i < end && IsDigit(text[i]) && (exponentSign == '-' || value < kExponentStop)) {
            if (exponentSign != '-') {
                value = value * 10 + (text[i] - '0');
            }
            ++i;
        }
        exponent = text.substr(start, i - start);
    }
    while (i < end && text[i] == ' ') {
        ++i;
    }
    if (i != end) {
        return {0, EntryError::kTrailingText};
    }

    // A negative exponent beyond every digit of the text by more than the whole range leaves
    // nothing of the value; it is not handed on, so no exponent of any length can overflow there.
    if (exponentSign == '-' && ExceedsLimit(exponent, text.size() + kUnderflowMargin)) {
        return {negative ? ext::Negate(Extended{0}) : Extended{0}, EntryError::kNone};
    }

    // A lone separator reads as 0; the "0" written before the digits covers it.
    const std::size_t length =
        integer.size() + fraction.size() + exponent.size() + kNormalizedExtra;
    const char* normalized;
    ShortBuffer small;
    std::string large;
    if (length <= kShortText) {
        Normalize(small, negative, integer, fraction, exponentSign, exponent);
        normalized = small.c_str();
    } else {
        large.reserve(length);
        Normalize(large, negative, integer, fraction, exponentSign, exponent);
        normalized = large.c_str();
    }

    // The backend rounds correctly for any length of input.
    const ext::DecimalReading reading = ext::ReadDecimal(normalized);
    if (reading.overflow) {
        return {0, EntryError::kOutOfRange};
    }
    return {reading.value, EntryError::kNone};
}

}  // namespace nebokal
