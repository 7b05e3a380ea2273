// The launcher: its layout, its buttons, and the windows it opens, built on first use.
// SPDX-License-Identifier: MIT
#include "forms/launcher.h"

#include <QPushButton>

#include "forms/captioned.h"
#include "platform/application.h"

namespace nebokal {
namespace {

// The captions of the launcher's two buttons beside the converters'.
const QString kAboutCaption = QStringLiteral("About");
const QString kEndCaption = QStringLiteral("Kraj!");

}  // namespace

LauncherWindow::LauncherWindow(QWidget* parent)
    : platform::Form(parent), converters_(Converters().size()) {
    ui_.setupUi(this);
    UseMenuColour();  // which its labels' colour is chosen against
    platform::SetFont(ui_.lbl1, platform::kNameFontHeight, platform::kNavy);
    platform::SetFont(ui_.Label1, platform::kCaptionFontHeight, platform::kNavy);
    SetupWindow(Border::kSingle, Placement::kDefault);
    // Each button found by its caption.
    for (std::size_t i = 0; i < Converters().size(); ++i) {
        platform::Connect(Captioned<QPushButton>(this, Converters()[i].launcherButton),
                          &QPushButton::clicked, this,
                          [i](LauncherWindow* launcher) { launcher->Converter(i)->Show(); });
    }
    platform::Connect(Captioned<QPushButton>(this, kAboutCaption), &QPushButton::clicked, this,
                      [](LauncherWindow* launcher) { launcher->About()->Show(); });
    platform::Connect(Captioned<QPushButton>(this, kEndCaption), &QPushButton::clicked, this,
                      &LauncherWindow::Close);
}

ConverterWindow* LauncherWindow::Converter(std::size_t index) {
    // `at` throws std::out_of_range for an index past the table.
    QPointer<ConverterWindow>& window = converters_.at(index);
    // A QPointer turns null when its window is destroyed, so a later call builds a new one rather
    // than returning a dangling pointer.
    if (window.isNull()) {
        window =
            platform::Application::Instance()->CreateForm<ConverterWindow>(Converters()[index]);
    }
    return window;
}

AboutWindow* LauncherWindow::About() {
    if (about_.isNull()) {
        about_ = platform::Application::Instance()->CreateForm<AboutWindow>();
    }
    return about_;
}

}  // namespace nebokal

#include "moc_launcher.cpp"
