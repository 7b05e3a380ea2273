// The explanation texts behind the converter windows' "?" buttons, one per unit. Each line is a
// line of the box; MessageLines joins them with single carriage returns.
//
// The windows' texts are the program's own: the explanations here and the captions, labels and
// items in the .ui layouts are kept verbatim, misspellings included ("Koverzija rastojanja",
// "Calzijus", "mrznejnja", "kilometrara", "Na  ovaj" with two spaces). Do not correct them.
// SPDX-License-Identifier: MIT
#include "forms/texts.h"

#include "platform/messagebox.h"

namespace nebokal::texts {

using platform::MessageLines;

// The temperature window's scales.

const QString kKelvin = MessageLines({
    u"Kelvin (K)",
    u"",
    u"Jedinica apsolutne skale temperature u Medjunarodnom sistemu mernih jedinica (SI).",
    u"Definise se kao 1/273,16 deo temperature trojne tacke vode. Skala je nazvana po",
    u"engleskom fizicaru Vilijamu Tomsonu, lordu Kelvinu (William Thomson, Lord Kelvin,",
    u"1824-1907). Na  ovaj skali 0 K je jednako apsolutnoj nuli.",
});

const QString kCelsius = MessageLines({
    u"Calzijus (\u00B0 C)",
    u"",
    u"Temperaturna skala koju je 1742. uveo svedski fizicar i astronom Anders Celzijus",
    u"(Andreas Celsius, 1701-1744). Celzijus je razliku temperatura kljucanja i mrznjenja",
    u"vode podelio je na 100 stepeni, s tim sto je za 0\u00B0 uzeo temperaturu na kojoj se led",
    u"topi, a za 100\u00B0 temperaturu na kojoj voda kljuca (pod normalnim atmosferskim "
    u"pritiskom).",
});

const QString kFahrenheit = MessageLines({
    u"Farenhajt (\u00B0 F)",
    u"",
    u"Skala za merenje temperature koja se zasniva na podeli od 180 delova",
    u"izmedju tacke mrznjenja i tacke kljucanja vode. Po ovoj skali led se",
    u"topi na 32 a voda kljuca na 212 . Skala potice od nemackog fizicara",
    u"Farenhajta (Daniel Gabriel Fahrenheit, 1686-1736).",
});

const QString kReaumur = MessageLines({
    u"Reomir (\u00B0 R)",
    u"",
    u"Skala za temperaturu koju je 1730. predlozio francuski fizicar i zoolog",
    u"Reomir (Ren\u00E9-Antoine Ferchault de R\u00E9aumur, 1683-1757), a kod koje je",
    u"tacka mrznejnja vode na 0\u00B0, a tacka kljucanja vode na 80\u00B0 pri normalnom",
    u"atmosferskom pritisku.",
});

// The distance window's units.

const QString kKilometre = MessageLines({
    u"Kilometar (km)",
    u"",
    u"Hiljadu metara. Metar je osnovna jedinica za duzinu u Internacionalnom sistemu jedinica "
    u"fizickih velicina.",
});

const QString kAstronomicalUnit = MessageLines({
    u"Astronomska jedinica (AJ)",
    u"",
    u"To je srednje rastojanje Zemlje od Sunca, i iznosi 149 597 870 km",
});

const QString kLightYear = MessageLines({
    u"Svetlosna godina (sg)",
    u"",
    u"Rastojanje koje svetlost u vakumu predje za godinu dana krecuci se brzinom od",
    u"300 00 km/s naziva se svetlosna godina, i iznosi 9,46 hiljada milijardi kilometrara",
});

const QString kParsec = MessageLines({
    u"Parsek (pc)",
    u"",
    u"Udaljenost sa kog se velika poluosa Zemljine putanje, odnosno 1 AJ, vidi pod uglom",
    u"od 1\" naziva se parsek. Ovo rastojanje iznosi 3,26 svetlosnih godina ili 206 265 AJ",
});

}  // namespace nebokal::texts
