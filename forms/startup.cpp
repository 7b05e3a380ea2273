// The windows, created once in their fixed order.
// SPDX-License-Identifier: MIT
#include "forms/startup.h"

#include "forms/About.h"
#include "forms/Put.h"
#include "forms/Temp.h"
#include "forms/mUnit.h"
#include "resources/version.h"

namespace nebokal {

void CreateWindows(platform::Application& application) {
    application.SetTitle(QStringLiteral("Nebokal"));
    application.setApplicationVersion(QString::fromLatin1(kVersion));
    frmMain = application.CreateForm<TfrmMain>();
    frmTemp = application.CreateForm<TfrmTemp>();
    frmPut = application.CreateForm<TfrmPut>();
    frmAbout = application.CreateForm<TfrmAbout>();
}

void DestroyWindows(platform::Application& application) {
    application.DestroyForms();
    frmMain = nullptr;
    frmTemp = nullptr;
    frmPut = nullptr;
    frmAbout = nullptr;
}

}  // namespace nebokal
