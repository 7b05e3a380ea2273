// The launcher: its layout, its buttons, and the windows it opens, built on first use.
// SPDX-License-Identifier: MIT
#include "forms/launcher.h"

#include "platform/application.h"

namespace nebokal {

// Connects buttons to windows that do not exist yet: a click calls Converter or About, which
// creates the window on first need and gives back the kept one later. Converter buttons are found
// by caption, so the table's order, not the layout's, decides the index.
LauncherWindow::LauncherWindow(QWidget* parent) : platform::Form(parent) {
    ui_.setupUi(this);
    UseMenuColour();  // which its labels' colour is chosen against
    platform::SetFont(ui_.lbl1, platform::kNameFontHeight, platform::kNavy);
    platform::SetFont(ui_.Label1, platform::kCaptionFontHeight, platform::kNavy);
    SetupWindow(Border::kSingle, Placement::kDefault);
    for (std::size_t i = 0; i < Converters().size(); ++i) {
        const QString& caption = Converters()[i].launcherButton;
        QList<QPushButton*> found;
        for (auto* button : findChildren<QPushButton*>()) {
            if (button->text() == caption) {
                found.append(button);
            }
        }
        if (found.size() != 1) {
            qFatal("The launcher has %d buttons \"%s\", not one.", static_cast<int>(found.size()),
                   qUtf8Printable(caption));
        }
        QPushButton* opens = found.front();
        // Captures the index, not a window, since none is built at this point; a click on
        // "Temperatura", row 0, runs Converter(0).
        platform::Connect(opens, &QPushButton::clicked, this,
                          [i](LauncherWindow* launcher) { launcher->Converter(i)->Show(); });
    }
    platform::Connect(ui_.btnAbout, &QPushButton::clicked, this,
                      [](LauncherWindow* launcher) { launcher->About()->Show(); });
    platform::Connect(ui_.Button3, &QPushButton::clicked, this, &LauncherWindow::Close);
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
