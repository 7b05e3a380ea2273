// Nebokal's entry: the command line, then the application object (with the font configuration
// read beside it), its resources, its title, the launcher and the message loop. Only the launcher
// is shown at first, and only it is built: the windows it opens are built when first opened.
// SPDX-License-Identifier: MIT
#include "commandline.h"
#include "forms/startup.h"
#include "platform/application.h"
#include "platform/font_configuration.h"

int main(int argc, char* argv[]) {
    // The ordinary start has no arguments and goes straight to the windows.
    if (argc > 1) {
        if (const std::optional<int> status = nebokal::AnswerCommandLine(argc, argv)) {
            return *status;
        }
    }
    // The font configuration is read on a second processor while the application object loads
    // Qt's platform plugin and connects to the display.
    nebokal::platform::FontConfigurationReader fonts;
    nebokal::platform::Application application(argc, argv);
    fonts.Wait();
    return nebokal::RunProgram(application);
}
