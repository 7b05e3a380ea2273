// The caller's floating-point states of fp_environment.h.
// SPDX-License-Identifier: MIT
#include "support/fp_environment.h"

#include <cfenv>
#include <cstdio>

namespace nebokal::testing {
namespace {

#if defined(__i386__) || defined(__x86_64__)
#define NEBOKAL_TEST_X87 1
// x87 control word: exception masks in bits 0-5 (invalid 0, division by zero 2, overflow 3),
// precision control in bits 8-9 (00: 24 bits, 10: 53 bits, 11: 64 bits).
constexpr unsigned kX87Traps = 0x01 | 0x04 | 0x08;
constexpr unsigned kX87PrecisionMask = 0x300;

unsigned X87Control() {
    unsigned short word = 0;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}
void SetX87Control(unsigned word) {
    const auto value = static_cast<unsigned short>(word);
    __asm__ volatile("fldcw %0" : : "m"(value));
}
void SetX87Precision(unsigned bits) {
    SetX87Control((X87Control() & ~kX87PrecisionMask) | bits);
}
#endif

#if defined(__x86_64__)
#define NEBOKAL_TEST_SSE 1
// MXCSR: the same exceptions' masks in bits 7-12.
constexpr unsigned kSseTrapShift = 7;

unsigned Mxcsr() {
    unsigned value = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(value));
    return value;
}
void SetMxcsr(unsigned value) {
    __asm__ volatile("ldmxcsr %0" : : "m"(value));
}
#endif

#if NEBOKAL_TEST_X87
void UnmaskTraps() {
    SetX87Control(X87Control() & ~kX87Traps);
#if NEBOKAL_TEST_SSE
    SetMxcsr(Mxcsr() & ~(kX87Traps << kSseTrapShift));
#endif
}
#endif

}  // namespace

FpState CurrentFpState() {
    FpState state;
    state.rounding = std::fegetround();
    state.flags = std::fetestexcept(FE_ALL_EXCEPT);
#if NEBOKAL_TEST_X87
    state.x87Control = X87Control();
#endif
#if NEBOKAL_TEST_SSE
    state.mxcsr = Mxcsr();
#endif
    return state;
}

std::string Describe(const FpState& state) {
    char text[100];
    std::snprintf(text, sizeof text, "rounding %#x, flags %#x, x87 control %#x, mxcsr %#x",
                  static_cast<unsigned>(state.rounding), static_cast<unsigned>(state.flags),
                  state.x87Control, state.mxcsr);
    return text;
}

void EnterDefaultFpEnvironment() {
    std::fesetenv(FE_DFL_ENV);
#if NEBOKAL_TEST_X87
    SetX87Control(0x37F);  // 64-bit precision, to nearest, everything masked
#endif
#if NEBOKAL_TEST_SSE
    SetMxcsr(0x1F80);
#endif
}

std::vector<CallerFpEnvironment> CallerFpEnvironments() {
    std::vector<CallerFpEnvironment> table = {{"Default", [] {}}};
#if NEBOKAL_TEST_X87
    table.push_back({"X87Precision24Bits", [] { SetX87Precision(0x000); }});
    table.push_back({"X87Precision53Bits", [] { SetX87Precision(0x200); }});
#endif
#ifdef FE_UPWARD
    table.push_back({"RoundingUpward", [] { std::fesetround(FE_UPWARD); }});
#endif
#ifdef FE_DOWNWARD
    table.push_back({"RoundingDownward", [] { std::fesetround(FE_DOWNWARD); }});
#endif
#ifdef FE_TOWARDZERO
    table.push_back({"RoundingTowardZero", [] { std::fesetround(FE_TOWARDZERO); }});
#endif
    // Flags the caller had raised stay raised; those of the calculation do not reach it.
#if defined(FE_INEXACT) && defined(FE_UNDERFLOW)
    table.push_back(
        {"InexactAndUnderflowRaised", [] { std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW); }});
#endif
#if NEBOKAL_TEST_X87
    // Overflow, invalid operation and division by zero trap (SIGFPE, or a Windows exception).
    table.push_back({"OverflowInvalidDivisionTrap", UnmaskTraps});
    table.push_back({"X87Precision53BitsTowardZeroWithTraps", [] {
                         SetX87Precision(0x200);
                         std::fesetround(FE_TOWARDZERO);
                         UnmaskTraps();
                     }});
#endif
    return table;
}

}  // namespace nebokal::testing
