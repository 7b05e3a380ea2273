// The start-up sequence shared by the program and its tests.
// SPDX-License-Identifier: MIT
#pragma once

#include "forms/launcher.h"
#include "platform/application.h"

namespace nebokal {

// Sets the title and version and creates the launcher, the main window; the windows it opens are
// built when first opened (LauncherWindow).
LauncherWindow* CreateLauncher(platform::Application& application);

// The launcher CreateLauncher made; nullptr when there is none.
LauncherWindow* Launcher();

// The program's start once its command line is answered: the desktop resources (icon, translation,
// desktop file name), the launcher, shown, and the message loop until the launcher closes. Returns
// the program's exit status.
int RunProgram(platform::Application& application);

// Destroys every window.
void DestroyWindows(platform::Application& application);

}  // namespace nebokal
