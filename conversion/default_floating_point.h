// DefaultFloatingPointScope: while one lives, the floating-point unit runs in its default state
// (round to nearest, ties to even; every exception masked, so an overflow gives an infinity that
// the arithmetic checks instead of a trap; on x86 the x87 unit at its full 64-bit precision), and
// when it ends the caller's environment comes back exactly as it was: control word, rounding
// direction, exception masks and the status flags the caller had raised. The flags raised in
// between are dropped.
//
// The two calculations open one at their start, so their digits never depend on the state a
// caller, a plug-in or a new thread left the unit in (Windows starts threads at 53-bit x87
// precision; a library may unmask traps or change the rounding direction). The functions beneath
// them expect the default state and open none: one scope per calculation, not one per operation.
//
// On x86 with GCC or Clang the scope works on the units directly: it reads the x87 control and
// status words and the SSE control register (three instructions), and a caller already in the
// default state with no flag raised, the usual case, only has its flags cleared again at the end.
// Any other caller has its whole x87 environment and SSE register saved and loaded back. This does
// not go through <cfenv> there, because mingw-w64's fesetenv does not load the SSE register it
// saved (a caller's SSE rounding direction and flags would be lost on Windows). Elsewhere the
// scope is standard <cfenv>: FE_DFL_ENV, then the rounding direction and the masks once more,
// for C libraries whose default environment leaves part of the unit as it was.
// SPDX-License-Identifier: MIT
#pragma once

#include <cfenv>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define NEBOKAL_X87_CONTROL_WORD 1
#endif

namespace nebokal {

class DefaultFloatingPointScope {
  public:
#if NEBOKAL_X87_CONTROL_WORD
    DefaultFloatingPointScope() {
        if (InDefaultStateWithoutFlags()) {
            return;
        }
        saved_ = true;
        // fnstenv masks every x87 exception as it stores: the default control word follows.
        __asm__ volatile("fnstenv %0" : "=m"(x87_));
        __asm__ volatile("fnclex");
        __asm__ volatile("fldcw %0" : : "m"(kX87DefaultControl));
#if defined(__x86_64__)
        __asm__ volatile("ldmxcsr %0" : : "m"(kSseDefault));
#endif
    }
    ~DefaultFloatingPointScope() {
#if defined(__x86_64__)
        __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr_));
#endif
        if (saved_) {
            // The caller's control word and flags; the flags raised in between are dropped.
            __asm__ volatile("fldenv %0" : : "m"(x87_));
        } else {
            __asm__ volatile("fnclex");
        }
    }
#else
    DefaultFloatingPointScope() {
        std::fegetenv(&caller_);
        std::fesetenv(FE_DFL_ENV);
        std::fenv_t unused;
        std::feholdexcept(&unused);
        std::fesetround(FE_TONEAREST);
    }
    ~DefaultFloatingPointScope() {
        std::fesetenv(&caller_);
    }
#endif

    DefaultFloatingPointScope(const DefaultFloatingPointScope&) = delete;
    DefaultFloatingPointScope& operator=(const DefaultFloatingPointScope&) = delete;

  private:
#if NEBOKAL_X87_CONTROL_WORD
    // x87: precision 64 bits (bits 8-9 set), to nearest (bits 10-11 clear), the six exception
    // masks set (bits 0-5); bit 6 is reserved and read as set.
    static constexpr unsigned short kX87DefaultControl = 0x037F;
    // SSE: the six masks (bits 7-12) set, to nearest, no flush to zero or denormals as zero (bits
    // 6, 13-15 clear), no flag raised (bits 0-5).
    static constexpr unsigned kSseDefault = 0x1F80;

    // True when the units are in the default state with no flag raised.
    bool InDefaultStateWithoutFlags() {
        constexpr unsigned kX87Checked = 0x0F3F;
        constexpr unsigned kFlags = 0x3F;
        unsigned short control = 0;
        unsigned short status = 0;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        __asm__ volatile("fnstsw %0" : "=m"(status));
#if defined(__x86_64__)
        __asm__ volatile("stmxcsr %0" : "=m"(mxcsr_));
        const bool sseDefault = mxcsr_ == kSseDefault;
#else
        const bool sseDefault = true;  // the 32-bit core computes on the x87 unit alone
#endif
        return (control & kX87Checked) == (kX87DefaultControl & kX87Checked) &&
               (status & kFlags) == 0 && sseDefault;
    }

    bool saved_ = false;
    // The x87 environment as fnstenv stores it: control, status and tag words, the last
    // instruction and operand pointers (28 bytes).
    struct {
        unsigned char bytes[28];
    } x87_;
#if defined(__x86_64__)
    unsigned mxcsr_ = 0;
#endif
#else
    std::fenv_t caller_;
#endif
};

}  // namespace nebokal
