// What the program takes from its resources at start-up and tells the desktop about itself: the
// window icon, the Serbian translation of Qt's own texts and the desktop file name that ties its
// windows to the desktop entry. It creates no window and reads no command line.
// SPDX-License-Identifier: MIT
#pragma once

namespace nebokal {

// Installs the window icon, the translation and the desktop file name into the running
// application. Call it once, after the application object exists and before the first window.
void InstallDesktopResources();

}  // namespace nebokal
