// Every fixed text of the four windows, word for word, as the user reads it: titles, captions,
// items, prompts, button texts, About's texts, and the explanations behind the "?" buttons, whole.
// The texts are written out here again, so a text "corrected" in the layouts or the program's
// texts fails. Their misspellings are the program's own and intended ("Koverzija rastojanja",
// "Calzijus", "mrznejnja", "kilometrara", "Na  ovaj" with two spaces).
// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "forms/startup.h"
#include "gui/boxes.h"
#include "gui/fixture.h"
#include "platform/controls.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;
using nebokal::testing::BoxAnswerer;

namespace {

// The launcher's texts besides its converters' buttons, and About's: title first, then every
// caption and button text. The launcher's notice and About's credits, note and notice are this
// program's own wording.
const QStringList kLauncherTexts = {
    u"Nebokal"_s, u"Nebokal"_s, u"Ver. 1.0"_s,
    u"Kraj!"_s,   u"About"_s,   u"Za ucenike i astronome amatere"_s,
};
const QStringList kAboutTexts = {
    u"About"_s,
    u"Nebokal "_s,  // with its trailing space
    u"Version: 1.00"_s,
    u"Konverzija temperatura i astronomskih rastojanja za ucenike i astronome amatere."_s,
    u"Svi brojevi se racunaju u prosirenoj preciznosti od 80 bita."_s,
    u"Faktori za rastojanja su zaokruzene, priblizne vrednosti."_s,
    u"Za tacne proracune proverite rezultate i u drugim izvorima."_s,
    u"Slobodno za licnu i skolsku upotrebu"_s,
    u"OK"_s,
};

// Every fixed text of a converter window, as its row in windows.h has it: title, prompt, the
// units' group and items, the results' box and captions, a "?" for each unit, "Izlaz" and
// "Izracunaj".
QStringList ConverterTexts(const testing::SeenConverter& converter) {
    QStringList texts{converter.title,        converter.prompt, converter.unitsTitle,
                      converter.resultsTitle, testing::kClose,  testing::kCalculate};
    for (const testing::SeenUnit& unit : converter.units) {
        texts << unit.item << unit.result << u"?"_s;
    }
    return texts;
}

// The title and every text shown in `window`, but not the results and entry fields, which change.
QStringList ShownTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            texts.append(box->title());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts.append(button->text());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget);
                   label != nullptr &&
                   qobject_cast<const platform::ValueLabel*>(label) == nullptr) {
            texts.append(label->text());
        }
    }
    texts.sort();
    return texts;
}

}  // namespace

class TextsTest : public testing::LauncherTestCase {
    Q_OBJECT

  private slots:
    void everyFixedText_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("texts");
        QStringList launcher = kLauncherTexts;
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            launcher.append(converter.launcherButton);
            QStringList texts = ConverterTexts(converter);
            texts.sort();
            QTest::newRow(qPrintable(converter.name)) << converter.name << texts;
        }
        launcher.sort();
        QTest::newRow("main") << u"main"_s << launcher;
        QStringList about = kAboutTexts;
        about.sort();
        QTest::newRow("about") << u"about"_s << about;
    }
    // No text missing, changed or added.
    void everyFixedText() {
        QFETCH(QString, window);
        QFETCH(QStringList, texts);
        QCOMPARE(ShownTexts(testing::FormNamed(window)), texts);
    }

    void explanations_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item");  // the caption of the unit beside the "?" button
        QTest::addColumn<QStringList>("lines");
        // The lines that name a scientist are this program's wording of the given content.
        // clang-format off
        QTest::newRow("Kelvin") << "temperature" << "Kelvin" << QStringList{
            "Kelvin (K)",
            "",
            "Jedinica apsolutne skale temperature u Medjunarodnom sistemu mernih jedinica (SI).",
            "Definise se kao 1/273,16 deo temperature trojne tacke vode. Skala je nazvana po",
            "engleskom fizicaru Vilijamu Tomsonu, lordu Kelvinu (William Thomson, Lord Kelvin,",
            "1824-1907). Na  ovaj skali 0 K je jednako apsolutnoj nuli."};
        QTest::newRow("Celsius") << "temperature" << "Celzijus" << QStringList{
            u"Calzijus (\u00B0 C)"_s,
            "",
            "Temperaturna skala koju je 1742. uveo svedski fizicar i astronom Anders Celzijus",
            "(Andreas Celsius, 1701-1744). Celzijus je razliku temperatura kljucanja i mrznjenja",
            u"vode podelio je na 100 stepeni, s tim sto je za 0\u00B0 uzeo temperaturu na kojoj se led"_s,
            u"topi, a za 100\u00B0 temperaturu na kojoj voda kljuca (pod normalnim atmosferskim pritiskom)."_s};
        QTest::newRow("Fahrenheit") << "temperature" << "Farenhajt" << QStringList{
            u"Farenhajt (\u00B0 F)"_s,
            "",
            "Skala za merenje temperature koja se zasniva na podeli od 180 delova",
            "izmedju tacke mrznjenja i tacke kljucanja vode. Po ovoj skali led se",
            "topi na 32 a voda kljuca na 212 . Skala potice od nemackog fizicara",
            "Farenhajta (Daniel Gabriel Fahrenheit, 1686-1736)."};
        QTest::newRow("Reaumur") << "temperature" << "Reomir" << QStringList{
            u"Reomir (\u00B0 R)"_s,
            "",
            "Skala za temperaturu koju je 1730. predlozio francuski fizicar i zoolog",
            u"Reomir (Ren\u00E9-Antoine Ferchault de R\u00E9aumur, 1683-1757), a kod koje je"_s,
            u"tacka mrznejnja vode na 0\u00B0, a tacka kljucanja vode na 80\u00B0 pri normalnom"_s,
            "atmosferskom pritisku."};
        QTest::newRow("kilometre") << "distance" << "Kilometara (km)" << QStringList{
            "Kilometar (km)",
            "",
            "Hiljadu metara. Metar je osnovna jedinica za duzinu u Internacionalnom sistemu jedinica fizickih velicina."};
        QTest::newRow("AU") << "distance" << "Ast. jedinica (AJ)" << QStringList{
            "Astronomska jedinica (AJ)",
            "",
            "To je srednje rastojanje Zemlje od Sunca, i iznosi 149 597 870 km"};
        QTest::newRow("light-year") << "distance" << "Svetlosna god. (sg)" << QStringList{
            "Svetlosna godina (sg)",
            "",
            "Rastojanje koje svetlost u vakumu predje za godinu dana krecuci se brzinom od",
            "300 00 km/s naziva se svetlosna godina, i iznosi 9,46 hiljada milijardi kilometrara"};
        QTest::newRow("parsec") << "distance" << "Parseka (pc)" << QStringList{
            "Parsek (pc)",
            "",
            "Udaljenost sa kog se velika poluosa Zemljine putanje, odnosno 1 AJ, vidi pod uglom",
            "od 1\" naziva se parsek. Ovo rastojanje iznosi 3,26 svetlosnih godina ili 206 265 AJ"};
        // clang-format on
    }
    // The "?" beside each unit explains that unit, every line of it.
    void explanations() {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(QStringList, lines);
        platform::Form* form = testing::FormNamed(window);
        form->Show();
        QPushButton* question = testing::ExplanationBeside(form, item);
        QVERIFY2(question != nullptr, qPrintable(u"no single \"?\" beside "_s + item));
        // And a screen reader calls it by the unit it explains.
        for (const testing::SeenUnit& unit : testing::ConverterNamed(window).units) {
            if (unit.item == item) {
                QCOMPARE(question->accessibleName(), unit.explanationName);
            }
        }
        BoxAnswerer answerer;
        const auto boxes = answerer.Run([&] { QTest::mouseClick(question, Qt::LeftButton); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text.split(QChar(10)), lines);
        QCOMPARE(boxes[0].title, QStringLiteral("Nebokal"));
        QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kNone);
    }
};

NEBOKAL_TEST_MAIN(TextsTest)

#include "texts_test.moc"
