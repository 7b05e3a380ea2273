// The start-up sequence shared by the program and its tests.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/application.h"

namespace nebokal {

// Sets the title and version and creates the four windows in the order main, temperature,
// distance, About, filling the frm* globals; the first one becomes the main window.
void CreateWindows(platform::Application& application);

// Destroys the four windows and clears the globals.
void DestroyWindows(platform::Application& application);

}  // namespace nebokal
