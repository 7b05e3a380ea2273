// The exact reading of a plain decimal number into the 80-bit format: the digits become one big
// integer, a power of ten multiplies or divides it exactly, and the result is rounded once. It
// does not check the entry's accepted form (entry.cpp does) and knows nothing of the backends.
// SPDX-License-Identifier: MIT
#include "conversion/decimal_reader.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nebokal {
namespace {

// The 80-bit format.
constexpr int kSignificandBits = 64;
constexpr int kBias = 16383;
constexpr std::int64_t kMaxExponent = 16383;                                      // below 2^16384
constexpr std::int64_t kMinNormalExponent = 1 - kBias;                            // 2^-16382
constexpr std::int64_t kLowestBit = kMinNormalExponent - (kSignificandBits - 1);  // 2^-16445
constexpr std::uint16_t kSignBit = 0x8000;

// Decimal bounds that decide a reading without arithmetic. A value of at least 10^kTooLarge is
// beyond the largest value (about 1.19e4932); one below 10^kTooSmall is below half the smallest
// denormal (about 1.82e-4951) and rounds to zero.
constexpr std::int64_t kTooLarge = 4933;
constexpr std::int64_t kTooSmall = -4952;
// An exponent is taken at most this large; anything near it is far outside both bounds.
constexpr std::int64_t kExponentCap = 1'000'000'000'000LL;

// Bits kept in a quotient: the significand, a rounding bit and room to spare, so the remainder
// only has to say whether anything is left.
constexpr std::int64_t kQuotientBits = kSignificandBits + 3;

constexpr int kChunkDigits = 9;                      // decimal digits taken per step
constexpr std::uint32_t kPow5Chunk = 1'220'703'125;  // 5^13, the largest power of five in 32 bits
constexpr int kPow5ChunkDigits = 13;

// A non-negative integer of any size, in 32-bit limbs, lowest first, without leading zero limbs.
class BigInt {
  public:
    bool IsZero() const { return limbs_.empty(); }

    // this = this * factor + addend
    void MulAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    void AppendDigits(std::string_view digits) {
        std::size_t i = 0;
        while (i < digits.size()) {
            const std::size_t n = std::min<std::size_t>(kChunkDigits, digits.size() - i);
            std::uint32_t factor = 1;
            std::uint32_t chunk = 0;
            for (std::size_t j = 0; j < n; ++j) {
                factor *= 10;
                chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i + j] - '0');
            }
            MulAdd(factor, chunk);
            i += n;
        }
    }

    // Powers of ten are powers of five with the power of two kept aside as a binary exponent.
    void MulPow5(std::int64_t power) {
        for (; power >= kPow5ChunkDigits; power -= kPow5ChunkDigits) {
            MulAdd(kPow5Chunk, 0);
        }
        std::uint32_t factor = 1;
        for (; power > 0; --power) {
            factor *= 5;
        }
        MulAdd(factor, 0);
    }

    void ShiftLeft(std::int64_t bits) {
        if (IsZero() || bits == 0) {
            return;
        }
        const std::size_t whole = static_cast<std::size_t>(bits / 32);
        const int part = static_cast<int>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    void ShiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> 1) | (high << 31);
        }
        Trim();
    }

    std::int64_t BitLength() const {
        if (IsZero()) {
            return 0;
        }
        std::uint32_t top = limbs_.back();
        std::int64_t bits = 0;
        while (top != 0) {
            ++bits;
            top >>= 1;
        }
        return static_cast<std::int64_t>(limbs_.size() - 1) * 32 + bits;
    }

    bool Bit(std::int64_t i) const {
        const std::size_t limb = static_cast<std::size_t>(i / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
    }

    void SetBit(std::int64_t i) {
        const std::size_t limb = static_cast<std::size_t>(i / 32);
        if (limb >= limbs_.size()) {
            limbs_.resize(limb + 1, 0);
        }
        limbs_[limb] |= std::uint32_t{1} << (i % 32);
    }

    // Whether any bit below position i is set.
    bool AnyBelow(std::int64_t i) const {
        const std::size_t whole = static_cast<std::size_t>(i / 32);
        for (std::size_t k = 0; k < whole && k < limbs_.size(); ++k) {
            if (limbs_[k] != 0) {
                return true;
            }
        }
        const int part = static_cast<int>(i % 32);
        return part != 0 && whole < limbs_.size() &&
               (limbs_[whole] & ((std::uint32_t{1} << part) - 1)) != 0;
    }

    // The 64 bits from position `from` up (the bits above the number are zero).
    std::uint64_t Bits64(std::int64_t from) const {
        std::uint64_t bits = 0;
        for (int k = kSignificandBits - 1; k >= 0; --k) {
            bits = (bits << 1) | (Bit(from + k) ? 1 : 0);
        }
        return bits;
    }

    friend int Compare(const BigInt& a, const BigInt& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // this -= other; other must not be larger.
    void Subtract(const BigInt& other) {
        assert(Compare(*this, other) >= 0);
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t sub = (i < other.limbs_.size() ? other.limbs_[i] : 0) + borrow;
            const std::uint64_t limb = limbs_[i];
            borrow = limb < sub ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(limb - sub);  // wraps when borrowing
        }
        Trim();
    }

  private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// Rounds magnitude x 2^exponent2 (plus a little more when sticky says so, less than the lowest
// bit of magnitude) to the 80-bit format, to nearest with ties to even, denormals included.
ExtendedBits Round(const BigInt& magnitude, std::int64_t exponent2, bool sticky, bool negative) {
    ExtendedBits bits;
    const std::uint16_t sign = negative ? kSignBit : 0;
    const std::int64_t top =
        magnitude.BitLength() - 1 + exponent2;  // the leading bit's power of two
    std::int64_t lowest = std::max(top - (kSignificandBits - 1), kLowestBit);
    const std::int64_t dropped = lowest - exponent2;
    std::uint64_t kept = 0;
    if (dropped <= 0) {
        assert(!sticky);  // callers keep more bits than the significand whenever they drop any
        kept = magnitude.Bits64(0) << -dropped;
    } else {
        kept = magnitude.Bits64(dropped);
        const bool half = magnitude.Bit(dropped - 1);
        const bool rest = sticky || magnitude.AnyBelow(dropped - 1);
        if (half && (rest || (kept & 1) != 0)) {
            ++kept;
            if (kept == 0) {  // carried out of 64 bits
                kept = std::uint64_t{1} << (kSignificandBits - 1);
                ++lowest;
            }
        }
    }
    if (kept == 0) {
        bits.signExponent = sign;
        return bits;
    }
    const bool normal = (kept >> (kSignificandBits - 1)) != 0;
    if (!normal) {  // a denormal: biased exponent 0, value kept x 2^kLowestBit
        bits.significand = kept;
        bits.signExponent = sign;
        return bits;
    }
    const std::int64_t leading = lowest + (kSignificandBits - 1);
    if (leading > kMaxExponent) {
        bits.overflow = true;
        return bits;
    }
    bits.significand = kept;
    bits.signExponent = static_cast<std::uint16_t>(sign | (leading + kBias));
    return bits;
}

}  // namespace

DecimalNumber ParseDecimal(std::string_view text) {
    DecimalNumber number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i] == '-';
        ++i;
    }
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return text.substr(start, i - start);
    };
    number.integer = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        number.fraction = digits();
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        std::int64_t exponent = 0;
        for (const char c : digits()) {
            exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
        }
        number.exponent = negativeExponent ? -exponent : exponent;
    }
    return number;
}

SignificantDecimal Significant(const DecimalNumber& number) {
    // The digits as one string without the point: integer then fraction. Leading zeros of the
    // integer part (and of the fraction, when the integer part has no other digit) carry no value;
    // trailing zeros of either move into the exponent.
    SignificantDecimal s;
    s.exponent = number.exponent - static_cast<std::int64_t>(number.fraction.size());
    std::string_view integer = number.integer;
    std::string_view fraction = number.fraction;
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.empty()) {
        fraction.remove_prefix(std::min(fraction.find_first_not_of('0'), fraction.size()));
    }
    const std::size_t fractionEnd = fraction.find_last_not_of('0');
    if (fractionEnd == std::string_view::npos) {
        s.exponent += static_cast<std::int64_t>(fraction.size());
        fraction = {};
        const std::size_t integerEnd = integer.find_last_not_of('0');
        const std::size_t kept = integerEnd == std::string_view::npos ? 0 : integerEnd + 1;
        s.exponent += static_cast<std::int64_t>(integer.size() - kept);
        integer = integer.substr(0, kept);
    } else {
        s.exponent += static_cast<std::int64_t>(fraction.size() - (fractionEnd + 1));
        fraction = fraction.substr(0, fractionEnd + 1);
    }
    s.integer = integer;
    s.fraction = fraction;
    return s;
}

ExtendedBits ReadDecimalBits(std::string_view text) {
    const DecimalNumber number = ParseDecimal(text);
    const SignificantDecimal s = Significant(number);
    const std::uint16_t sign = number.negative ? kSignBit : 0;
    const std::int64_t count = static_cast<std::int64_t>(s.integer.size() + s.fraction.size());
    if (count == 0) {
        return {0, sign, false};
    }
    // The value lies in [10^(magnitude - 1), 10^magnitude).
    const std::int64_t magnitude = count + s.exponent;
    if (magnitude - 1 >= kTooLarge) {
        return {0, 0, true};
    }
    if (magnitude <= kTooSmall) {
        return {0, sign, false};
    }

    BigInt digits;
    digits.AppendDigits(s.integer);
    digits.AppendDigits(s.fraction);
    // 10^e = 5^e x 2^e. The exponent is bounded by the checks above and the text's length.
    std::int64_t exponent2 = static_cast<std::int64_t>(s.exponent);
    if (s.exponent >= 0) {
        digits.MulPow5(s.exponent);
        return Round(digits, exponent2, false, number.negative);
    }

    // digits / 5^-exponent: scale one side so that the quotient has kQuotientBits bits or one
    // more, then divide bit by bit; a remainder is the sticky rest.
    BigInt divisor;
    divisor.MulAdd(1, 1);
    divisor.MulPow5(-s.exponent);
    const std::int64_t alignment = digits.BitLength() - divisor.BitLength();
    if (alignment < kQuotientBits) {
        digits.ShiftLeft(kQuotientBits - alignment);
        exponent2 -= kQuotientBits - alignment;
    } else {
        divisor.ShiftLeft(alignment - kQuotientBits);
        exponent2 += alignment - kQuotientBits;
    }
    divisor.ShiftLeft(kQuotientBits);
    BigInt quotient;
    for (std::int64_t bit = kQuotientBits; bit >= 0; --bit) {
        if (Compare(digits, divisor) >= 0) {
            digits.Subtract(divisor);
            quotient.SetBit(bit);
        }
        divisor.ShiftRightOne();
    }
    return Round(quotient, exponent2, !digits.IsZero(), number.negative);
}

}  // namespace nebokal
