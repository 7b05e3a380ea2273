// The About window.
// SPDX-License-Identifier: MIT
#include "forms/about.h"

#include <QEvent>

#include "platform/application.h"

namespace nebokal {

AboutWindow::AboutWindow(QWidget* parent) : platform::Form(parent) {
    ui_.setupUi(this);
    platform::SetFont(ui_.ProductName, platform::kNameFontHeight, platform::kNavy);
    QFont product = ui_.ProductName->font();
    product.setBold(true);
    product.setItalic(true);
    ui_.ProductName->setFont(product);
    platform::SetFont(ui_.Version, platform::kCaptionFontHeight, platform::kNavy);
    platform::SetFont(ui_.Comments, platform::kWindowFontHeight, platform::kNavy);
    SetupWindow(Border::kDialog, Placement::kScreenCenter, ui_.OKButton);
    platform::Connect(ui_.OKButton, &QPushButton::clicked, this, &AboutWindow::Close);
    spoken_ = platform::SpokenLine::Of(this);
}

void AboutWindow::showEvent(QShowEvent* event) {
    opening_ = true;
    Form::showEvent(event);
}

void AboutWindow::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && opening_) {
        opening_ = false;
        spoken_->Say(ui_.ProductName->accessibleName() +
                                            QStringLiteral(", ") + ui_.Version->accessibleName());
    }
}

}  // namespace nebokal

#include "moc_about.cpp"
