// The temperature converter window: an entry, its scale, and the value on all four scales.
#pragma once

#include "platform/form.h"
#include "ui_Temp.h"

namespace nebokal {

class TfrmTemp : public platform::Form, public Ui::TfrmTemp {
    Q_OBJECT

  public:
    explicit TfrmTemp(QWidget* parent = nullptr);

    // The explanations behind the four "?" buttons; lines are joined by a carriage return.
    static const QString kKelvinText;
    static const QString kCelsiusText;
    static const QString kFahrenheitText;
    static const QString kReaumurText;

  public slots:
    void btnIzlazClick();
    void Button1Click();
    void eTKeyPress(QChar key);
    void btnKqClick();
    void btnCqClick();
    void btnFqClick();
    void btnRqClick();
};

extern TfrmTemp* frmTemp;

}  // namespace nebokal
