// The distance converter window: its layout, wiring and results in the calculation's order.
// SPDX-License-Identifier: MIT
#include "forms/Put.h"

#include "conversion/distance.h"
#include "platform/application.h"

namespace nebokal {

TfrmPut* frmPut = nullptr;

TfrmPut::TfrmPut(QWidget* parent) : platform::Form(parent) {
    setupUi(this);
    SetupWindow(Border::kSingle, Placement::kDefault);
    platform::Connect(ePut, &QLineEdit::returnPressed, this, &TfrmPut::ePutKeyPress);
    platform::ConnectClicks(this, {{btnKmq, &TfrmPut::btnKmqClick},
                                   {btnAUq, &TfrmPut::btnAUqClick},
                                   {btnLYq, &TfrmPut::btnLYqClick},
                                   {btnPcq, &TfrmPut::btnPcqClick}});
    platform::ConnectClicks(this,
                            {{Button1, &TfrmPut::Button1Click}, {Button2, &TfrmPut::Button2Click}});
    // The units as the calculation numbers them; its results come as km, AU, ly, pc.
    converter_.emplace(CalculateDistance, ePut,
                       platform::Converter::Units{rgJedItem0, rgJedItem1, rgJedItem2, rgJedItem3},
                       Label2, platform::Converter::Results{lblKm, lblAU, lblLy, lblPc});
}

}  // namespace nebokal
