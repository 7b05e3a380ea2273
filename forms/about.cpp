// The About window.
// SPDX-License-Identifier: MIT
#include "forms/about.h"

#include "platform/application.h"

namespace nebokal {

// Sets up the generated layout first, because the font, window and click calls that follow use the
// controls it creates.
AboutWindow::AboutWindow(QWidget* parent) : platform::Form(parent) {
    ui_.setupUi(this);
    platform::SetFont(ui_.ProductName, platform::kNameFontHeight, platform::kNavy);
    // Starts from a copy of the label's current font, so bold and italic are added to what SetFont
    // left.
    QFont product = ui_.ProductName->font();
    product.setBold(true);
    product.setItalic(true);
    ui_.ProductName->setFont(product);
    platform::SetFont(ui_.Version, platform::kCaptionFontHeight, platform::kNavy);
    platform::SetFont(ui_.Comments, platform::kWindowFontHeight, platform::kNavy);
    SetupWindow(Border::kDialog, Placement::kScreenCenter, ui_.OKButton);
    platform::Connect(ui_.OKButton, &QPushButton::clicked, this, &AboutWindow::Close);
}

}  // namespace nebokal

#include "moc_about.cpp"
