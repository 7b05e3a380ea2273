// The temperature converter window: its layout, wiring and results in the calculation's order.
// SPDX-License-Identifier: MIT
#include "forms/Temp.h"

#include "conversion/temperature.h"
#include "platform/application.h"

namespace nebokal {

TfrmTemp* frmTemp = nullptr;

TfrmTemp::TfrmTemp(QWidget* parent) : platform::Form(parent) {
    setupUi(this);
    // The scales as the calculation numbers them; its results come as C, K, R, F.
    converter_.emplace(
        CalculateTemperature, eT,
        platform::Converter::Units{rgSkalaItem0, rgSkalaItem1, rgSkalaItem2, rgSkalaItem3}, Label1,
        platform::Converter::Results{lblTc, lblTk, lblTr, lblTf});
    SetupWindow(Border::kSingle, Placement::kDefault);
    platform::ConnectClicks(
        this, {{btnIzlaz, &TfrmTemp::btnIzlazClick}, {Button1, &TfrmTemp::Button1Click}});
    platform::ConnectClicks(this, {{btnKq, &TfrmTemp::btnKqClick},
                                   {btnCq, &TfrmTemp::btnCqClick},
                                   {btnFq, &TfrmTemp::btnFqClick},
                                   {btnRq, &TfrmTemp::btnRqClick}});
    platform::Connect(eT, &QLineEdit::returnPressed, this, &TfrmTemp::eTKeyPress);
}

}  // namespace nebokal
