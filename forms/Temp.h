// The temperature converter window: an entry, its scale, and the value on all four scales.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "forms/texts.h"
#include "platform/converter.h"
#include "platform/form.h"
#include "platform/messagebox.h"
#include "ui_Temp.h"

namespace nebokal {

class TfrmTemp : public platform::Form, public Ui::TfrmTemp {
    Q_OBJECT

  public:
    explicit TfrmTemp(QWidget* parent = nullptr);

    void btnIzlazClick() { Close(); }
    void Button1Click() { converter_->Calculate(); }
    void eTKeyPress() { converter_->Calculate(); }  // Enter in eT
    void btnKqClick() { platform::ShowMessage(texts::kKelvin); }
    void btnCqClick() { platform::ShowMessage(texts::kCelsius); }
    void btnFqClick() { platform::ShowMessage(texts::kFahrenheit); }
    void btnRqClick() { platform::ShowMessage(texts::kReaumur); }

  private:
    std::optional<platform::Converter> converter_;  // set once the layout is built
};

extern TfrmTemp* frmTemp;

}  // namespace nebokal
