// Exact construction and description of 80-bit values for the tests, with integers only.
// SPDX-License-Identifier: MIT
#include "support/x87.h"

#include <bit>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace nebokal::testing {
namespace {

// Builds, steps, scales and prints 80-bit values through their stored bits, so no floating-point
// arithmetic of the host can round a result. HexFloat reduces text to a sign, a 64-bit integer and
// a power of two and hands these to FromParts, which chooses normal or denormal storage and throws
// where the value does not fit exactly. The remaining functions work directly on the fields of an
// existing value.
constexpr int kMinNormalExponent = 1 - kBias;  // 2^-16382
constexpr int kMaxExponent = kBias;            // 2^16383
constexpr int kLowestBit = kMinNormalExponent - 63;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

X87 FromParts(bool negative, std::uint64_t significand, int exponent) {
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (significand == 0) {
        return {0, sign};
    }
    // Normalise so the leading bit sits at bit 63, or lower for a denormal.
    const int shift = std::countl_zero(significand);
    // The power of two of the leading bit. For 3 x 2^2 the shift is 62, so leading is 2 + 63 - 62
    // = 3, and 12 is stored with exponent field 3 + 16383 = 0x4002.
    int leading = exponent + 63 - shift;
    if (leading > kMaxExponent) {
        throw std::invalid_argument("beyond the largest value of the format");
    }
    if (leading >= kMinNormalExponent) {
        return {significand << shift, static_cast<std::uint16_t>(sign | (leading + kBias))};
    }
    // A denormal: value = bits x 2^kLowestBit.
    const int move = exponent - kLowestBit;
    if (move < 0) {
        // The distance test comes first because shifting a 64-bit value by 64 or more is
        // undefined. The mask then finds set bits that the right shift would drop.
        if (move <= -64 || (significand & ((std::uint64_t{1} << -move) - 1)) != 0) {
            throw std::invalid_argument("not exact in the format");
        }
        return {significand >> -move, sign};
    }
    static_cast<void>(leading);
    // No bit is lost: leading is below kMinNormalExponent here, so the top bit ends below bit 63
    // and the integer bit stays clear.
    return {significand << move, sign};
}

X87 HexFloat(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (text.substr(i, 2) != "0x" && text.substr(i, 2) != "0X") {
        throw std::invalid_argument("no 0x");
    }
    i += 2;
    std::uint64_t bits = 0;
    int exponent = 0;
    bool point = false;
    for (; i < text.size() && text[i] != 'p' && text[i] != 'P'; ++i) {
        if (text[i] == '.') {
            point = true;
            continue;
        }
        const int d = HexDigit(text[i]);
        // A nonzero top digit would be pushed out by the next shift. Leading zeros cost nothing,
        // since bits is still 0.
        if (d < 0 || (bits >> 60) != 0) {
            throw std::invalid_argument("not a hex digit, or more than 64 bits");
        }
        bits = bits << 4 | static_cast<std::uint64_t>(d);
        // Digits after the point join the integer, and the exponent makes up for it: 0x1.8p3
        // becomes 0x18 x 2^(3 - 4) = 12.
        if (point) {
            exponent -= 4;
        }
    }
    if (i < text.size()) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        int p = 0;
        for (; i < text.size(); ++i) {
            p = p * 10 + (text[i] - '0');
        }
        exponent += negativeExponent ? -p : p;
    }
    return FromParts(negative, bits, exponent);
}

X87 NextAway(X87 v) {
    const std::uint16_t sign = v.signExponent & kSignBit;
    int biased = BiasedExponent(v);
    std::uint64_t significand = v.significand + 1;
    if (significand == 0) {  // past the top of the binade
        significand = kIntegerBit;
        ++biased;
    } else if (biased == 0 && significand == kIntegerBit) {
        biased = 1;  // the largest denormal's neighbour is the smallest normal
    }
    if (biased >= kExponentMask) {
        throw std::invalid_argument("no finite value beyond the largest");
    }
    return {significand, static_cast<std::uint16_t>(sign | biased)};
}

int Exponent(X87 v) {
    if (IsZeroOrDenormal(v)) {
        throw std::invalid_argument("not a normal value");
    }
    return BiasedExponent(v) - kBias;
}

X87 Scaled(X87 v, int by) {
    const int biased = BiasedExponent(v) + by;
    // Field 0 would mean a denormal and 0x7FFF no finite value, so the result must stay within 1
    // to 0x7FFE; the significand then needs no change.
    if (IsZeroOrDenormal(v) || biased < 1 || biased >= kExponentMask) {
        throw std::invalid_argument("scaling leaves the normal values");
    }
    return {v.significand, static_cast<std::uint16_t>((v.signExponent & kSignBit) | biased)};
}

std::string Describe(X87 v) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", v.signExponent,
                  static_cast<unsigned long long>(v.significand));
    return text;
}

std::ostream& operator<<(std::ostream& out, X87 v) {
    return out << Describe(v);
}

}  // namespace nebokal::testing
