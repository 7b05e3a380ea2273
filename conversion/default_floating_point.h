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
// The general path is standard <cfenv>: FE_DFL_ENV is the state a program starts in, which on
// glibc and on mingw-w64 includes the x87 precision control; the rounding direction and the masks
// are then set once more, for C libraries whose default environment leaves the SSE unit as it
// was. Saving and loading whole environments costs about as much as a calculation's arithmetic,
// so on x86 with GCC or Clang the scope first reads the control and status words (three
// instructions): a caller already in the default state with no flag raised, the usual case, only
// has its flags cleared again at the end.
// SPDX-License-Identifier: MIT
#pragma once

#include <cfenv>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define NEBOKAL_X87_CONTROL_WORD 1
#endif

namespace nebokal {

class DefaultFloatingPointScope {
  public:
    DefaultFloatingPointScope() {
        if (InDefaultStateWithoutFlags()) {
            return;
        }
        saved_ = true;
        std::fegetenv(&caller_);
        std::fesetenv(FE_DFL_ENV);
        std::fenv_t unused;
        std::feholdexcept(&unused);
        std::fesetround(FE_TONEAREST);
    }
    ~DefaultFloatingPointScope() {
        if (saved_) {
            std::fesetenv(&caller_);
            return;
        }
#if NEBOKAL_X87_CONTROL_WORD
        __asm__ volatile("fnclex");
#if defined(__x86_64__)
        __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr_));
#endif
#else
        std::feclearexcept(FE_ALL_EXCEPT);
#endif
    }

    DefaultFloatingPointScope(const DefaultFloatingPointScope&) = delete;
    DefaultFloatingPointScope& operator=(const DefaultFloatingPointScope&) = delete;

  private:
    // True when the unit is known to be in the default state with no flag raised; false whenever
    // that cannot be told cheaply.
    bool InDefaultStateWithoutFlags() {
#if NEBOKAL_X87_CONTROL_WORD
        // x87: precision 64 bits (bits 8-9 set), to nearest (bits 10-11 clear), the six
        // exception masks set (bits 0-5); no exception flag in the status word (bits 0-5).
        constexpr unsigned kX87Checked = 0x0F3F;
        constexpr unsigned kX87Default = 0x033F;
        constexpr unsigned kFlags = 0x3F;
        unsigned short control = 0;
        unsigned short status = 0;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        __asm__ volatile("fnstsw %0" : "=m"(status));
        if ((control & kX87Checked) != kX87Default || (status & kFlags) != 0) {
            return false;
        }
#if defined(__x86_64__)
        // SSE: the six masks (bits 7-12) set, to nearest, no flush to zero or denormals as zero
        // (bits 6, 13-15 clear), no flag raised (bits 0-5).
        constexpr unsigned kSseDefault = 0x1F80;
        __asm__ volatile("stmxcsr %0" : "=m"(mxcsr_));
        return mxcsr_ == kSseDefault;
#else
        return true;
#endif
#else
        return false;
#endif
    }

    bool saved_ = false;
    std::fenv_t caller_;
#if defined(__x86_64__)
    unsigned mxcsr_ = 0;
#endif
};

}  // namespace nebokal
