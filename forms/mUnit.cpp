// The launcher window.
#include "forms/mUnit.h"

#include <QApplication>

#include "forms/About.h"
#include "forms/Put.h"
#include "forms/Temp.h"
#include "platform/application.h"

namespace nebokal {

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* parent) : platform::Form(parent) {
    setupUi(this);
    platform::SetFont(lbl1, 16, platform::kNavy);
    platform::SetFont(Label1, 13, platform::kNavy);
    // The window is painted in the menu colour.
    QPalette face = palette();
    face.setColor(QPalette::Window, QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(face);
    setAutoFillBackground(true);
    SetupWindow(Border::kSingle, Placement::kDefault);
}

void TfrmMain::Button1Click() {
    platform::Application::Guard([] { frmTemp->Show(); });
}

void TfrmMain::Button2Click() {
    platform::Application::Guard([] { frmPut->Show(); });
}

void TfrmMain::btnAboutClick() {
    platform::Application::Guard([] { frmAbout->Show(); });
}

void TfrmMain::Button3Click() {
    platform::Application::Guard([this] { Close(); });
}

}  // namespace nebokal
