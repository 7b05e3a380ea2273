// The command line: --help and --version are answered on standard output, anything else the
// program does not know is refused with the usage on standard error. All of it happens before
// the application object exists, so no display is needed and no platform plugin is loaded. Qt's
// own options (-platform, -style, ...) are let through to the application object. The program
// itself takes no arguments; this does not start any window.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace nebokal {

// Exit statuses of an answered command line.
inline constexpr int kExitAnswered = 0;
inline constexpr int kExitUsage = 1;

// Reads the arguments (argv[0] is the program). Returns the exit status when the command line
// was answered here (help, version or an error), or nothing when the program is to start.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace nebokal
