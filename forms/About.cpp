// The About window.
// SPDX-License-Identifier: MIT
#include "forms/About.h"

#include "platform/application.h"

namespace nebokal {

// Builds the About dialog: styles its labels, centres it on the screen and lets the OK button
// close it.
TfrmAbout* frmAbout = nullptr;

TfrmAbout::TfrmAbout(QWidget* parent) : platform::Form(parent) {
    // Creates the labels and the button, so it must precede every use of them below.
    setupUi(this);
    platform::SetFont(ProductName, platform::kNameFontHeight, platform::kNavy);
    // Works on a copy of the label's current font, so bold and italic are added to the settings
    // made above.
    QFont product = ProductName->font();
    product.setBold(true);
    product.setItalic(true);
    ProductName->setFont(product);
    platform::SetFont(Version, platform::kCaptionFontHeight, platform::kNavy);
    platform::SetFont(Comments, platform::kWindowFontHeight, platform::kNavy);
    SetupWindow(Border::kDialog, Placement::kScreenCenter, OKButton);
    platform::Connect(OKButton, &QPushButton::clicked, this, &TfrmAbout::OKButtonClick);
}

void TfrmAbout::OKButtonClick() {
    Close();
}

}  // namespace nebokal
