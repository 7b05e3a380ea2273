// The converters' table, with the explanations behind their "?" buttons. Each explanation line is
// a line of its box; MessageLines joins them with single carriage returns.
// SPDX-License-Identifier: MIT
#include "forms/converters.h"

#include <QtGlobal>
#include <algorithm>

#include "platform/messagebox.h"
#include "ui_distance.h"
#include "ui_temperature.h"

using namespace Qt::Literals::StringLiterals;

namespace nebokal {
namespace {

using platform::MessageLines;

// Generated layout classes share no base, so this joins one to Layout. A row's plain function
// pointer can then return any layout as a Layout, and Layout's virtual destructor lets the window
// delete the whole object without knowing its generated type.
template <typename Generated>
class LayoutOf : public Layout, public Generated {};

// Builds the layout Designer's code `Generated` describes in `window`.
template <typename Generated>
std::unique_ptr<Layout> Build(QWidget* window) {
    auto layout = std::make_unique<LayoutOf<Generated>>();
    // The widgets created here become children of `window`, which owns them; the layout object
    // only holds pointers to them. ConverterWindow calls this in its initialiser list, because its
    // constructor body already reads the title and looks controls up by caption.
    layout->setupUi(window);
    return layout;
}

// The temperature window's scales.

const QString kKelvin = MessageLines({
    u"Kelvin (K)",
    u"",
    u"Jedinica apsolutne skale temperature u Medjunarodnom sistemu mernih jedinica (SI).",
    u"Definise se kao 1/273,16 deo temperature trojne tacke vode. Skala je nazvana po",
    u"engleskom fizicaru Vilijamu Tomsonu, lordu Kelvinu (William Thomson, Lord Kelvin,",
    u"1824-1907). Na  ovaj skali 0 K je jednako apsolutnoj nuli.",
});

// The last two literals have no comma between them, so the compiler joins them into one line of
// the box: seven literals, six lines. A comma there would add a line break.
const QString kCelsius = MessageLines({
    u"Calzijus (\u00B0 C)",
    u"",
    u"Temperaturna skala koju je 1742. uveo svedski fizicar i astronom Anders Celzijus",
    u"(Andreas Celsius, 1701-1744). Celzijus je razliku temperatura kljucanja i mrznjenja",
    u"vode podelio je na 100 stepeni, s tim sto je za 0\u00B0 uzeo temperaturu na kojoj se led",
    u"topi, a za 100\u00B0 temperaturu na kojoj voda kljuca (pod normalnim atmosferskim "
    u"pritiskom).",
});

// The 180 divisions are the distance between the two points quoted below: 212 - 32 = 180.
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

// The figures in these texts are only shown, by Explain; Calculate never reads them, so editing
// one changes no result.
const QString kAstronomicalUnit = MessageLines({
    u"Astronomska jedinica (AJ)",
    u"",
    u"To je srednje rastojanje Zemlje od Sunca, i iznosi 149 597 870 km",
});

// "9,46 hiljada milijardi" is 9.46 thousand times 10^9, that is 9.46E+12 km.
const QString kLightYear = MessageLines({
    u"Svetlosna godina (sg)",
    u"",
    u"Rastojanje koje svetlost u vakumu predje za godinu dana krecuci se brzinom od",
    u"300 00 km/s naziva se svetlosna godina, i iznosi 9,46 hiljada milijardi kilometrara",
});

// The two figures agree: 3.26 light years of 9.46E+12 km, and 206 265 AJ of 149 597 870 km, both
// come to about 3.08E+13 km.
const QString kParsec = MessageLines({
    u"Parsek (pc)",
    u"",
    u"Udaljenost sa kog se velika poluosa Zemljine putanje, odnosno 1 AJ, vidi pod uglom",
    u"od 1\" naziva se parsek. Ovo rastojanje iznosi 3,26 svetlosnih godina ili 206 265 AJ",
});

// Stops the program where two rows share a name or a conversion of the core's list has no row.
void CheckRows(std::span<const ConverterRow> rows) {
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        // The search stops before `row`, so a row is never compared with itself and each pair is
        // compared once. For the first row the range is empty and nothing matches.
        if (std::any_of(rows.begin(), row,
                        [&](const ConverterRow& before) { return before.name == row->name; })) {
            qFatal("two converters are called %s", qUtf8Printable(row->name));
        }
    }
    // This checks one direction only: several rows may run the same conversion, but a conversion
    // without a row is fatal.
    for (const Conversion& conversion : kConversions) {
        if (std::none_of(rows.begin(), rows.end(), [&](const ConverterRow& row) {
                return row.conversion.name == conversion.name;
            })) {
            // The name is passed as length and pointer, so it need not end in a null character;
            // the precision of %.*s must be an int, hence the cast.
            qFatal("no converter runs the conversion %.*s", int(conversion.name.size()),
                   conversion.name.data());
        }
    }
}

}  // namespace

std::span<const ConverterRow> Converters() {
    // Built once, on the first call, and copies the explanation strings above, so a call from
    // another file's static initialiser could come before those strings exist. Row order is the
    // index the launcher uses for its buttons and windows; the order within `units` is the unit
    // index given to the calculation. `layout` only stores a function, so no widget is made here.
    static const auto rows = std::to_array<ConverterRow>({
        {
            .name = u"temperature"_s,
            .title = u"Konverzija temperatura"_s,
            .launcherButton = u"Temperatura"_s,
            .prompt = u"Unesite temperaturu:"_s,
            .conversion = ConversionNamed("temperature"),
            .units = {{
                {.item = u"Kelvin"_s,
                 .result = u"Kelvin:"_s,
                 .explanationName = u"Objasnjenje: Kelvin"_s,
                 .explanation = kKelvin},
                {.item = u"Celzijus"_s,
                 .result = u"Celzijus:"_s,
                 .explanationName = u"Objasnjenje: Celzijus"_s,
                 .explanation = kCelsius},
                {.item = u"Farenhajt"_s,
                 .result = u"Farenhajt:"_s,
                 .explanationName = u"Objasnjenje: Farenhajt"_s,
                 .explanation = kFahrenheit},
                {.item = u"Reomir"_s,
                 .result = u"Reomir:"_s,
                 .explanationName = u"Objasnjenje: Reomir"_s,
                 .explanation = kReaumur},
            }},
            .layout = Build<Ui::TemperatureLayout>,
        },
        {
            .name = u"distance"_s,
            .title = u"Koverzija rastojanja"_s,
            .launcherButton = u"Rastojanje"_s,
            .prompt = u"Unesite rastojanje:"_s,
            .conversion = ConversionNamed("distance"),
            .units = {{
                {.item = u"Kilometara (km)"_s,
                 .result = u"km"_s,
                 .explanationName = u"Objasnjenje: kilometar"_s,
                 .explanation = kKilometre},
                {.item = u"Ast. jedinica (AJ)"_s,
                 .result = u"AJ"_s,
                 .explanationName = u"Objasnjenje: astronomska jedinica"_s,
                 .explanation = kAstronomicalUnit},
                {.item = u"Svetlosna god. (sg)"_s,
                 .result = u"sg"_s,
                 .explanationName = u"Objasnjenje: svetlosna godina"_s,
                 .explanation = kLightYear},
                {.item = u"Parseka (pc)"_s,
                 .result = u"pc"_s,
                 .explanationName = u"Objasnjenje: parsek"_s,
                 .explanation = kParsec},
            }},
            .layout = Build<Ui::DistanceLayout>,
        },
    });
    // The comma expression turns the void call into a value for a static, so the check runs once,
    // on the first call, and must stand after `rows`, which it reads.
    static const bool checked = (CheckRows(rows), true);
    Q_UNUSED(checked);
    // The span points into the static array, so a ConverterWindow can keep a reference to its row.
    return rows;
}

}  // namespace nebokal
