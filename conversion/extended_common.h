// What both backends of the extended value share: the error the arithmetic raises, the number
// of significant digits the digit generation gives, and what a backend provides (ExtendedBackend).
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace nebokal {

// Raised by any arithmetic step whose result is not finite.
class EOverflow : public std::runtime_error {
  public:
    EOverflow() : std::runtime_error("Floating point overflow") {}
};

// Significant digits of the decimal digit generation: enough to tell every extended value from
// its neighbours.
inline constexpr int kSignificantDigits = 18;

// The digits a backend generates: d1 d2 ... d18 (never a leading zero) and the exponent E of the
// form 0.d1d2... x 10^E.
struct LeadingDigits {
    std::array<char, kSignificantDigits> digits{};
    int exponent = 0;
};

// A decimal read by a backend (ReadDecimal): its correctly rounded value, or overflow when it is
// beyond the range (the value is then 0).
template <typename Extended>
struct DecimalReadingOf {
    Extended value;
    bool overflow = false;
};

// What a backend of the extended value provides, as one type B whose static members are the
// backend's operations (NativeBackend, MpfrBackend). Every operation rounds once to nearest, ties
// to even, and throws EOverflow where its result leaves the finite range; a result too small for
// the format becomes a denormal or zero. Those rules are for the tests to check (the two backends
// side by side, and each against MPFR); the concept checks that each operation is there with its
// types.
template <typename B>
concept ExtendedBackend =
    // The value: default 0, copied freely, made implicitly from any integer (exactly, |n| < 2^64).
    std::semiregular<typename B::Extended> && std::convertible_to<int, typename B::Extended> &&
    std::convertible_to<std::int64_t, typename B::Extended> &&
    std::convertible_to<std::uint64_t, typename B::Extended> &&
    requires(typename B::Extended a, typename B::Extended b, bool negative,
             std::uint64_t significand, int exponent, const char* text) {
    // FromParts(negative, significand, exponent): the exact value +-significand x 2^exponent,
    // also at compile time (Ratio builds the constant tables with it).
    { B::FromParts(negative, significand, exponent) } -> std::same_as<typename B::Extended>;
    typename std::bool_constant<(static_cast<void>(B::FromParts(false, 1, 0)), true)>;
    // Add, Sub, Mul, Div: checked, one rounding each.
    { B::Add(a, b) } -> std::same_as<typename B::Extended>;
    { B::Sub(a, b) } -> std::same_as<typename B::Extended>;
    { B::Mul(a, b) } -> std::same_as<typename B::Extended>;
    { B::Div(a, b) } -> std::same_as<typename B::Extended>;
    // Less: the ordering of values (-0 equals +0).
    { B::Less(a, b) } -> std::same_as<bool>;
    // Abs, Negate: exact, the sign bit cleared or flipped (zeros too).
    { B::Abs(a) } -> std::same_as<typename B::Extended>;
    { B::Negate(a) } -> std::same_as<typename B::Extended>;
    // SignBit: the sign bit, set for -0 too. IsZeroOrDenormal: zero or below the smallest
    // normal value.
    { B::SignBit(a) } -> std::same_as<bool>;
    { B::IsZeroOrDenormal(a) } -> std::same_as<bool>;
    // ReadDecimal(text): the correctly rounded value of a plain decimal "[-]d.ddde[-]x", or
    // overflow beyond the range (with the value 0).
    { B::ReadDecimal(text) } -> std::same_as<typename B::DecimalReading>;
    requires std::same_as<decltype(B::DecimalReading::value), typename B::Extended>;
    requires std::same_as<decltype(B::DecimalReading::overflow), bool>;
    // SignificantDigits(m): the 18 correctly rounded digits (ties to even) of a normal,
    // positive magnitude, and their exponent.
    { B::SignificantDigits(a) } -> std::same_as<LeadingDigits>;
};

}  // namespace nebokal

// Declares Name, the type of the backend whose functions live in namespace nebokal::ns: each
// static member refers to the function of the same name, so a call through the type is a direct
// call of the function, inlined where the function is. Functions of one signature share a line.
#define NEBOKAL_EXTENDED_BACKEND_TYPE(Name, ns)                                                 \
    struct Name {                                                                               \
        using Extended = ns::Extended;                                                          \
        using DecimalReading = ns::DecimalReading;                                              \
        static constexpr auto& FromParts = ns::FromParts;                                       \
        static constexpr auto &Add = ns::Add, &Sub = ns::Sub, &Mul = ns::Mul, &Div = ns::Div;   \
        static constexpr auto& Less = ns::Less;                                                 \
        static constexpr auto &Abs = ns::Abs, &Negate = ns::Negate;                             \
        static constexpr auto &SignBit = ns::SignBit, &IsZeroOrDenormal = ns::IsZeroOrDenormal; \
        static constexpr auto& ReadDecimal = ns::ReadDecimal;                                   \
        static constexpr auto& SignificantDigits = ns::SignificantDigits;                       \
    }
