// The launcher window.
// SPDX-License-Identifier: MIT
#include "forms/mUnit.h"

#include "forms/About.h"
#include "forms/Put.h"
#include "forms/Temp.h"
#include "platform/application.h"

namespace nebokal {

// The two converter buttons and the About button show windows reached through global pointers.
// Nothing here creates those windows, so frmTemp, frmPut and frmAbout must be set before their
// buttons are clicked.
TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* parent) : platform::Form(parent) {
    // Creates the controls behind the inherited members, so it must precede the calls that use
    // them.
    setupUi(this);
    UseMenuColour();  // which its labels' colour is chosen against
    platform::SetFont(lbl1, platform::kNameFontHeight, platform::kNavy);
    platform::SetFont(Label1, platform::kCaptionFontHeight, platform::kNavy);
    SetupWindow(Border::kSingle, Placement::kDefault);
    platform::Connect(Button1, &QPushButton::clicked, this, &TfrmMain::Button1Click);
    platform::Connect(Button2, &QPushButton::clicked, this, &TfrmMain::Button2Click);
    platform::Connect(Button3, &QPushButton::clicked, this, &TfrmMain::Button3Click);
    platform::Connect(btnAbout, &QPushButton::clicked, this, &TfrmMain::btnAboutClick);
}

void TfrmMain::Button1Click() {
    frmTemp->Show();
}

void TfrmMain::Button2Click() {
    frmPut->Show();
}

void TfrmMain::btnAboutClick() {
    frmAbout->Show();
}

void TfrmMain::Button3Click() {
    Close();
}

}  // namespace nebokal
