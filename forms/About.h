// The About window: the product name and version; "OK", Enter or the title bar hide it.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/form.h"
#include "ui_About.h"

namespace nebokal {

class TfrmAbout : public platform::Form, public Ui::TfrmAbout {
    Q_OBJECT

  public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    void OKButtonClick();
};

extern TfrmAbout* frmAbout;

}  // namespace nebokal
