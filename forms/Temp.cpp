// The temperature converter window: hands the entry to the conversion rules and shows the texts.
#include "forms/Temp.h"

#include "conversion/temperature.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/regional.h"

namespace nebokal {

TfrmTemp* frmTemp = nullptr;

using platform::MessageLines;

const QString TfrmTemp::kKelvinText = MessageLines({
    u"Kelvin (K)",
    u"",
    u"Jedinica apsolutne skale temperature u Medjunarodnom sistemu mernih jedinica (SI).",
    u"Definise se kao 1/273,16 deo temperature trojne tacke vode. Skala je nazvana po",
    u"engleskom fizicaru Vilijamu Tomsonu, lordu Kelvinu (William Thomson, Lord Kelvin,",
    u"1824-1907). Na  ovaj skali 0 K je jednako apsolutnoj nuli.",
});

const QString TfrmTemp::kCelsiusText = MessageLines({
    u"Calzijus (\u00B0 C)",
    u"",
    u"Temperaturna skala koju je 1742. uveo svedski fizicar i astronom Anders Celzijus",
    u"(Andreas Celsius, 1701-1744). Celzijus je razliku temperatura kljucanja i mrznjenja",
    u"vode podelio je na 100 stepeni, s tim sto je za 0\u00B0 uzeo temperaturu na kojoj se led",
    u"topi, a za 100\u00B0 temperaturu na kojoj voda kljuca (pod normalnim atmosferskim "
    u"pritiskom).",
});

const QString TfrmTemp::kFahrenheitText = MessageLines({
    u"Farenhajt (\u00B0 F)",
    u"",
    u"Skala za merenje temperature koja se zasniva na podeli od 180 delova",
    u"izmedju tacke mrznjenja i tacke kljucanja vode. Po ovoj skali led se",
    u"topi na 32 a voda kljuca na 212 . Skala potice od nemackog fizicara",
    u"Farenhajta (Daniel Gabriel Fahrenheit, 1686-1736).",
});

const QString TfrmTemp::kReaumurText = MessageLines({
    u"Reomir (\u00B0 R)",
    u"",
    u"Skala za temperaturu koju je 1730. predlozio francuski fizicar i zoolog",
    u"Reomir (Ren\u00E9-Antoine Ferchault de R\u00E9aumur, 1683-1757), a kod koje je",
    u"tacka mrznejnja vode na 0\u00B0, a tacka kljucanja vode na 80\u00B0 pri normalnom",
    u"atmosferskom pritisku.",
});

TfrmTemp::TfrmTemp(QWidget* parent) : platform::Form(parent) {
    setupUi(this);
    for (QWidget* navy : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(rgSkala),
                          static_cast<QWidget*>(GroupBox1)}) {
        platform::SetFont(navy, 13, platform::kNavy);
    }
    SetupWindow(Border::kSingle, Placement::kDefault);
    // The results on the left keep clear of the scale names on the right; those on the right
    // keep inside the group's frame.
    lblTk->SetRoomUpTo(Label4->x());
    lblTc->SetRoomUpTo(Label5->x());
    lblTf->SetRoomUpTo(GroupBox1->contentsRect().right());
    lblTr->SetRoomUpTo(GroupBox1->contentsRect().right());
}

void TfrmTemp::Button1Click() {
    platform::Application::Guard([this] {
        const char separator = platform::DecimalSeparator();
        const ConversionOutcome outcome =
            CalculateTemperature(platform::ToEightBit(eT->text()), rgSkala->itemIndex(), separator);
        if (outcome.message) {
            platform::ShowMessage(platform::FromEightBit(*outcome.message));
        }
        // The outcome lists Celsius, Kelvin, Reaumur, Fahrenheit.
        lblTc->SetValue(platform::FromEightBit(outcome.texts[0]));
        lblTk->SetValue(platform::FromEightBit(outcome.texts[1]));
        lblTr->SetValue(platform::FromEightBit(outcome.texts[2]));
        lblTf->SetValue(platform::FromEightBit(outcome.texts[3]));
    });
}

void TfrmTemp::eTKeyPress(QChar key) {
    if (key == QChar(13)) {
        Button1Click();
    }
}

void TfrmTemp::btnIzlazClick() {
    platform::Application::Guard([this] { Close(); });
}

void TfrmTemp::btnKqClick() {
    platform::Application::Guard([] { platform::ShowMessage(kKelvinText); });
}

void TfrmTemp::btnCqClick() {
    platform::Application::Guard([] { platform::ShowMessage(kCelsiusText); });
}

void TfrmTemp::btnFqClick() {
    platform::Application::Guard([] { platform::ShowMessage(kFahrenheitText); });
}

void TfrmTemp::btnRqClick() {
    platform::Application::Guard([] { platform::ShowMessage(kReaumurText); });
}

}  // namespace nebokal
