// The About window: the product name and version; "OK", Enter or the title bar hide it.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/form.h"
#include "ui_about.h"

namespace nebokal {

class AboutWindow : public platform::Form {
    Q_OBJECT

  public:
    explicit AboutWindow(QWidget* parent = nullptr);

  private:
    Ui::TfrmAbout ui_;
};

}  // namespace nebokal
