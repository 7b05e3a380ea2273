// The distance converter window: hands the entry to the conversion rules and shows the texts.
#include "forms/Put.h"

#include "conversion/distance.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/regional.h"

namespace nebokal {

TfrmPut* frmPut = nullptr;

using platform::MessageLines;

const QString TfrmPut::kKilometreText = MessageLines({
    u"Kilometar (km)",
    u"",
    u"Hiljadu metara. Metar je osnovna jedinica za duzinu u Internacionalnom sistemu jedinica "
    u"fizickih velicina.",
});

const QString TfrmPut::kAstronomicalUnitText = MessageLines({
    u"Astronomska jedinica (AJ)",
    u"",
    u"To je srednje rastojanje Zemlje od Sunca, i iznosi 149 597 870 km",
});

const QString TfrmPut::kLightYearText = MessageLines({
    u"Svetlosna godina (sg)",
    u"",
    u"Rastojanje koje svetlost u vakumu predje za godinu dana krecuci se brzinom od",
    u"300 00 km/s naziva se svetlosna godina, i iznosi 9,46 hiljada milijardi kilometrara",
});

const QString TfrmPut::kParsecText = MessageLines({
    u"Parsek (pc)",
    u"",
    u"Udaljenost sa kog se velika poluosa Zemljine putanje, odnosno 1 AJ, vidi pod uglom",
    u"od 1\" naziva se parsek. Ovo rastojanje iznosi 3,26 svetlosnih godina ili 206 265 AJ",
});

TfrmPut::TfrmPut(QWidget* parent) : platform::Form(parent) {
    setupUi(this);
    for (QWidget* navy : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(GroupBox1),
                          static_cast<QWidget*>(rgJed)}) {
        platform::SetFont(navy, 13, platform::kNavy);
    }
    SetupWindow(Border::kSingle, Placement::kDefault);
    // Each result keeps clear of its unit name.
    lblKm->SetRoomUpTo(Label1->x());
    lblAU->SetRoomUpTo(Label4->x());
    lblLy->SetRoomUpTo(Label5->x());
    lblPc->SetRoomUpTo(Label6->x());
}

void TfrmPut::Button1Click() {
    platform::Application::Guard([this] {
        const char separator = platform::DecimalSeparator();
        const ConversionOutcome outcome =
            CalculateDistance(platform::ToEightBit(ePut->text()), rgJed->itemIndex(), separator);
        if (outcome.message) {
            platform::ShowMessage(platform::FromEightBit(*outcome.message));
        }
        // The outcome lists km, AU, light-year, parsec.
        lblKm->SetValue(platform::FromEightBit(outcome.texts[0]));
        lblAU->SetValue(platform::FromEightBit(outcome.texts[1]));
        lblLy->SetValue(platform::FromEightBit(outcome.texts[2]));
        lblPc->SetValue(platform::FromEightBit(outcome.texts[3]));
    });
}

void TfrmPut::ePutKeyPress(QChar key) {
    if (key == QChar(13)) {
        Button1Click();
    }
}

void TfrmPut::Button2Click() {
    platform::Application::Guard([this] { Close(); });
}

void TfrmPut::btnKmqClick() {
    platform::Application::Guard([] { platform::ShowMessage(kKilometreText); });
}

void TfrmPut::btnAUqClick() {
    platform::Application::Guard([] { platform::ShowMessage(kAstronomicalUnitText); });
}

void TfrmPut::btnLYqClick() {
    platform::Application::Guard([] { platform::ShowMessage(kLightYearText); });
}

void TfrmPut::btnPcqClick() {
    platform::Application::Guard([] { platform::ShowMessage(kParsecText); });
}

}  // namespace nebokal
