// The distance converter window: an entry, its unit, and the value in all four units.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "forms/texts.h"
#include "platform/converter.h"
#include "platform/form.h"
#include "platform/messagebox.h"
#include "ui_Put.h"

namespace nebokal {

class TfrmPut : public platform::Form, public Ui::TfrmPut {
    Q_OBJECT

    std::optional<platform::Converter> converter_;  // set once the layout is built

  public:
    explicit TfrmPut(QWidget* parent = nullptr);

    void Button1Click() { converter_->Calculate(); }
    void Button2Click() { Close(); }
    void ePutKeyPress() { converter_->Calculate(); }  // Enter in ePut
    void btnKmqClick() { platform::ShowMessage(texts::kKilometre); }
    void btnAUqClick() { platform::ShowMessage(texts::kAstronomicalUnit); }
    void btnLYqClick() { platform::ShowMessage(texts::kLightYear); }
    void btnPcqClick() { platform::ShowMessage(texts::kParsec); }
};

extern TfrmPut* frmPut;

}  // namespace nebokal
