// The floating-point environment as a caller may leave it: the states the calculations are run
// under to show that their digits do not depend on it, and a reading of the state to show that the
// caller gets it back unchanged. x87 precision control and trap masks are set directly on x86
// (GCC and Clang inline assembly, on Linux and Windows alike); rounding directions and raised
// flags through <cfenv> everywhere. A state a platform cannot be put in is not in its table.
// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace nebokal::testing {

// What a caller would see of the environment: the rounding direction, the raised flags and, on
// x86, the x87 control word and (x86-64) the SSE control and status register.
struct FpState {
    int rounding = 0;
    int flags = 0;
    unsigned x87Control = 0;
    unsigned mxcsr = 0;

    friend bool operator==(const FpState&, const FpState&) = default;
};
FpState CurrentFpState();
std::string Describe(const FpState& state);

// One state a caller may leave the unit in, and how to put it there.
struct CallerFpEnvironment {
    const char* name;  // a test name: letters, digits and '_'
    void (*enter)();
};

// Names the state in a test's report.
inline void PrintTo(const CallerFpEnvironment& environment, std::ostream* out) {
    *out << environment.name;
}

// Every state this platform can be put in, the default first.
std::vector<CallerFpEnvironment> CallerFpEnvironments();

// Back to the state a program starts in.
void EnterDefaultFpEnvironment();

}  // namespace nebokal::testing
