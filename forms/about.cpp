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
    spoken_->setAccessibleName(NameAndVersion());
}

void AboutWindow::showEvent(QShowEvent* event) {
    opening_ = true;
    Form::showEvent(event);
}

void AboutWindow::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && opening_) {
        opening_ = false;
        // After the focus has come to "OK" and been told, so that a screen reader says it after
        // the dialog and its button, whichever order it takes their events in.
        QMetaObject::invokeMethod(
            this, [this] { spoken_->Say(NameAndVersion()); }, Qt::QueuedConnection);
    }
}

QString AboutWindow::NameAndVersion() const {
    return ui_.ProductName->accessibleName() + QStringLiteral(", ") + ui_.Version->accessibleName();
}

}  // namespace nebokal

#include "moc_about.cpp"
