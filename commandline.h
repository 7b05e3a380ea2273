// The command line: --help and --version are answered on standard output, anything else the
// program does not know is refused with the usage on standard error. All of it happens before
// the application object exists, so no display is needed and no platform plugin is loaded. Qt's
// own options (-platform, -style, ...) are let through to the application object. The program
// itself takes no arguments; this does not start any window.
//
// On Windows the program has no console of its own. It answers on the handles it was started
// with, else on the console of the command prompt that started it, else (started from the
// desktop) help and version come in a message box. An argument it does not know (a file dropped
// on it, "Open with", a shortcut's parameter) does not stop it there: it starts as usual, saying
// so on a console if there is one, and without a message box, which would come at every start.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace nebokal {

// Exit statuses of an answered command line.
inline constexpr int kExitAnswered = 0;
inline constexpr int kExitUsage = 1;

// Reads the arguments (argv[0] is the program). Returns the exit status when the command line
// was answered here (help, version or, outside Windows, an error), or nothing when the program
// is to start.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

}  // namespace nebokal
