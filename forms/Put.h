// The distance converter window: an entry, its unit, and the value in all four units.
#pragma once

#include "platform/form.h"
#include "ui_Put.h"

namespace nebokal {

class TfrmPut : public platform::Form, public Ui::TfrmPut {
    Q_OBJECT

  public:
    explicit TfrmPut(QWidget* parent = nullptr);

    // The explanations behind the four "?" buttons; lines are joined by a carriage return.
    static const QString kKilometreText;
    static const QString kAstronomicalUnitText;
    static const QString kLightYearText;
    static const QString kParsecText;

  public slots:
    void Button1Click();
    void Button2Click();
    void ePutKeyPress(QChar key);
    void btnKmqClick();
    void btnAUqClick();
    void btnLYqClick();
    void btnPcqClick();
};

extern TfrmPut* frmPut;

}  // namespace nebokal
