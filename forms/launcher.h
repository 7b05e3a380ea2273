// The launcher, the program's main window: a button for each converter of the table
// (forms/converters.h) and for About opens that window, "Kraj!" and the title bar end the program.
//
// A window the user has not opened yet costs nothing: each is built the first time it is opened
// (or asked for), then kept, hidden when closed, for the rest of the program.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <cstddef>
#include <vector>

#include "forms/about.h"
#include "forms/converter_window.h"
#include "platform/form.h"
#include "ui_launcher.h"

namespace nebokal {

class LauncherWindow : public platform::Form {
    Q_OBJECT

  public:
    explicit LauncherWindow(QWidget* parent = nullptr);

    // The converter window of the table's row `index`, built now if it was not yet; not shown.
    ConverterWindow* Converter(std::size_t index);
    // The About window, built now if it was not yet; not shown.
    AboutWindow* About();

  private:
    Ui::LauncherLayout ui_;
    std::vector<QPointer<ConverterWindow>> converters_;  // by the table's row
    QPointer<AboutWindow> about_;
};

}  // namespace nebokal
