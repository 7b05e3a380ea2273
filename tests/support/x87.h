// The 80-bit extended format as the tests and fuzz targets speak of it: its stored bits, its
// edge values, exact construction and a readable description. Independent of both backends of
// the extended value and of the compiler's long double; bridge.h maps a backend's value to and
// from these bits.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace nebokal::testing {

// A value as the format stores it.
struct X87 {
    std::uint64_t significand = 0;   // with the explicit integer bit (clear for denormals)
    std::uint16_t signExponent = 0;  // the sign bit, then the 15-bit biased exponent

    friend bool operator==(const X87&, const X87&) = default;
};

inline constexpr int kBias = 16383;
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kExponentMask = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

inline constexpr X87 kZero{0, 0};
inline constexpr X87 kNegativeZero{0, kSignBit};
inline constexpr X87 kMaxFinite{~std::uint64_t{0}, 0x7FFE};  // about 1.18973e4932
inline constexpr X87 kMinNormal{kIntegerBit, 1};             // 2^-16382, about 3.3621e-4932
inline constexpr X87 kTrueMin{1, 0};                         // 2^-16445, about 3.6452e-4951
inline constexpr X87 kOne{kIntegerBit, kBias};

constexpr int BiasedExponent(X87 v) {
    return v.signExponent & kExponentMask;
}
constexpr bool SignBit(X87 v) {
    return (v.signExponent & kSignBit) != 0;
}
constexpr bool IsZero(X87 v) {
    return v.significand == 0;
}
constexpr bool IsZeroOrDenormal(X87 v) {
    return BiasedExponent(v) == 0;
}
constexpr X87 Negated(X87 v) {
    return {v.significand, static_cast<std::uint16_t>(v.signExponent ^ kSignBit)};
}
constexpr X87 Magnitude(X87 v) {
    return {v.significand, static_cast<std::uint16_t>(v.signExponent & kExponentMask)};
}

// The exact value of a hexadecimal floating-point text such as "0x1.8p3", "-0xAp-5" or
// "0x1p-16445"; it must be a value of the format (checked, throws std::invalid_argument).
X87 HexFloat(std::string_view text);

// +-significand x 2^exponent, which must be exact in the format (throws otherwise).
X87 FromParts(bool negative, std::uint64_t significand, int exponent);

// The next value up in magnitude from a finite one (the largest finite gives an error).
X87 NextAway(X87 v);

// v x 2^by for a normal v with a normal result (throws otherwise).
X87 Scaled(X87 v, int by);

// The power of two of a normal value's leading bit.
int Exponent(X87 v);

// "sign exponent:significand", e.g. "3fff:8000000000000000" for 1, for failure messages.
std::string Describe(X87 v);
std::ostream& operator<<(std::ostream& out, X87 v);

}  // namespace nebokal::testing
