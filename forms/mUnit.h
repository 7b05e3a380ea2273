// The launcher window: opens the two converters and the About window; closing it ends the program.
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/form.h"
#include "ui_mUnit.h"

namespace nebokal {

class TfrmMain : public platform::Form, public Ui::TfrmMain {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* parent = nullptr);

    void Button1Click();
    void Button3Click();
    void Button2Click();
    void btnAboutClick();
};

extern TfrmMain* frmMain;

}  // namespace nebokal
