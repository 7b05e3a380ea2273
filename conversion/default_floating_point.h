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
// them expect the default state and open none, so it costs one save and two loads per
// calculation, not one per operation.
//
// Standard <cfenv> only: FE_DFL_ENV is the state a program starts in, which on glibc and on
// mingw-w64 includes the x87 precision control; the rounding direction and the masks are then set
// once more explicitly, for C libraries whose default environment leaves the SSE unit as it was.
// SPDX-License-Identifier: MIT
#pragma once

#include <cfenv>

namespace nebokal {

class DefaultFloatingPointScope {
  public:
    DefaultFloatingPointScope() {
        std::fegetenv(&caller_);
        std::fesetenv(FE_DFL_ENV);
        std::fenv_t unused;
        std::feholdexcept(&unused);
        std::fesetround(FE_TONEAREST);
    }
    ~DefaultFloatingPointScope() { std::fesetenv(&caller_); }

    DefaultFloatingPointScope(const DefaultFloatingPointScope&) = delete;
    DefaultFloatingPointScope& operator=(const DefaultFloatingPointScope&) = delete;

  private:
    std::fenv_t caller_;
};

}  // namespace nebokal
