// The program's start: its name and version, its desktop resources, and the launcher.
// SPDX-License-Identifier: MIT
#include "forms/startup.h"

#include "resources/desktop.h"
#include "resources/version.h"

namespace nebokal {

// Starts the program in a fixed order: desktop resources, then title and version, then the main
// window, then the message loop.
LauncherWindow* CreateLauncher(platform::Application& application) {
    application.SetTitle(QStringLiteral("Nebokal"));
    application.setApplicationVersion(QString::fromLatin1(kVersion));
    return application.CreateForm<LauncherWindow>();
}

LauncherWindow* Launcher() {
    const platform::Application* application = platform::Application::Instance();
    // Null both without an application and when the main form is absent or of another class, as
    // qobject_cast gives null for these.
    return application == nullptr ? nullptr
                                  : qobject_cast<LauncherWindow*>(application->MainForm());
}

int RunProgram(platform::Application& application) {
    InstallDesktopResources();
    CreateLauncher(application);
    return application.Run();
}

void DestroyWindows(platform::Application& application) {
    application.DestroyForms();
}

}  // namespace nebokal
