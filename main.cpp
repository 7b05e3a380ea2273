// Nebokal's entry: the command line, then the application object, its resources, its title, the
// launcher and the message loop. Only the launcher is shown at first, and only it is built: the
// windows it opens are built when first opened.
// SPDX-License-Identifier: MIT
#include "commandline.h"
#include "forms/startup.h"
#include "platform/application.h"

int main(int argc, char* argv[]) {
    // The ordinary start has no arguments and goes straight to the windows.
    if (argc > 1) {
        if (const std::optional<int> status = nebokal::AnswerCommandLine(argc, argv)) {
            return *status;
        }
    }
    nebokal::platform::Application application(argc, argv);
    return nebokal::RunProgram(application);
}
