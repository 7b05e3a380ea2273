// Hostile input through the real entry fields: whatever is pasted into a converter, the window
// shows "GRESKA !!! Unet podatak nije broj", a correct result, or the overflow report, and carries
// on. Each row starts from a real result, its window's sample calculation in tests/windows.json
// (100 degrees Fahrenheit, or 1 parsec), so that the reset after "not a number" and the results
// kept after an overflow are both seen; then the row's entry is put into the field as a paste
// would, and Enter is pressed.
// SPDX-License-Identifier: MIT
#include <QLocale>
#include <QTest>

#include "forms/startup.h"
#include "gui/boxes.h"
#include "gui/fixture.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;
using nebokal::testing::BoxAnswerer;

namespace {

// What a row expects when Enter is pressed: the "not a number" box with every result reset, four
// computed results and no box, or the overflow box with the earlier results kept. The switch in
// entryField has a branch for each.
enum class Expect { kNotANumber, kResults, kOverflow };

}  // namespace

// Lets the test table carry Expect values in a QVariant. The macro specializes a Qt template and
// must stand at global scope, which is why the unnamed namespace is closed here and reopened
// below.
Q_DECLARE_METATYPE(Expect)

namespace {

const QString kNotANumber = QStringLiteral("GRESKA !!! Unet podatak nije broj");
// The reset state is a plain "0", unlike a computed zero, which reads "0.00" or "0.00000E+00"; so
// a comparison tells a reset from a calculation. In overflow rows it only fills the column, which
// is not read there.
const QStringList kZeros = {"0", "0", "0", "0"};

// Every converter window shown, with the launcher.
QStringList Shown() {
    QStringList shown{u"main"_s};
    for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
        shown.append(converter.name);
    }
    return shown;
}

QString Repeat(const QString& s, int n) {
    return s.repeated(n);
}

}  // namespace

// Qt Test runs entryField once per row, with init and cleanup of the base class round each, so
// every row gets newly opened windows and a locale changed by one row does not reach the next.
class HostileTest : public testing::WindowsTestCase {
    Q_OBJECT

  public:
    HostileTest() : WindowsTestCase(Shown()) {}

  private slots:
    void entryField_data() {
        QTest::addColumn<QString>("window");  // as FormNamed takes it
        QTest::addColumn<QString>("locale");  // "c" ('.') or "sr" (',')
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");  // the caption of the item picked
        QTest::addColumn<Expect>("expect");
        // Read for kResults rows only; the other outcomes compare with kZeros or with the sample's
        // results.
        QTest::addColumn<QStringList>("results");  // in the outcome's order, for kResults

        // As a plain integer this is about 1.1e29999, beyond the range of an 80-bit long double;
        // with "e-29999" appended it is 1.111..., an ordinary value. The same digits thus test
        // both refusal and acceptance.
        const QString ones(30000, '1');
        // "0." + 29998 zeros + "1" has 30000 digits and is worth 1e-29999, too small to represent,
        // so it is expected to count as 0 and not as an error.
        const QString zeros(29998, '0');
        // clang-format off
        QTest::newRow("tab before")           << "temperature" << "c"  << "\t12"         << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("tab after")            << "distance"  << "c"  << "12\t"         << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        // The explicit length of 3 keeps the NUL in the string; without it fromUtf16 would stop
        // there and the entry would be just "1".
        QTest::newRow("NUL inside")           << "temperature" << "c"  << QString::fromUtf16(u"1\u00002", 3) << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("NUL after")            << "distance"  << "c"  << QString::fromUtf16(u"12\u0000", 3) << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("control characters")   << "temperature" << "c"  << "\x01\x1b[2J12" << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("carriage return")      << "distance"  << "c"  << "12\r"         << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("30000 ones")           << "distance"  << "c"  << ones           << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("30000 ones, scaled")   << "distance"  << "c"  << ones + "e-29999" << "Kilometara (km)" << Expect::kResults
            << QStringList{"1.11111E+00", "7.42721E-09", "1.17454E-13", "3.60750E-14"};
        QTest::newRow("30000 digits, tiny")   << "temperature" << "c"  << "0." + zeros + "1" << "Celzijus" << Expect::kResults
            << QStringList{"0.00", "273.00", "0.00", "32.00"};
        QTest::newRow("30000 characters of junk") << "temperature" << "c" << Repeat("1e", 15000) << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("Arabic-Indic digits")  << "temperature" << "c"  << QString::fromUtf8("\u0661\u0662") << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("full-width digits")    << "distance"  << "c"  << QString::fromUtf8("\uff11\uff12") << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("degree sign")          << "temperature" << "c"  << QString::fromUtf8("12\u00b0") << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("Cyrillic")             << "distance"  << "c"  << QString::fromUtf8("\u0434\u0432\u0430") << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("emoji")                << "temperature" << "c"  << QString::fromUtf8("12\U0001F321") << "Celzijus" << Expect::kNotANumber << kZeros;
        // fromUtf8 turns each invalid byte into U+FFFD, so what reaches the field is two
        // replacement characters followed by "12".
        QTest::newRow("invalid UTF-8")        << "distance"  << "c"  << QString::fromUtf8("\xff\xfe\x31\x32") << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        // From 1.5 degrees Celsius: 1.5, 1.5 + 273 = 274.5, 1.5 * 0.8 = 1.2 and 1.5 * 1.8 + 32 =
        // 34.7.
        QTest::newRow("'.' in a '.' locale")  << "temperature" << "c"  << "1.5"          << "Celzijus" << Expect::kResults
            << QStringList{"1.50", "274.50", "1.20", "34.70"};
        QTest::newRow("',' in a '.' locale")  << "temperature" << "c"  << "1,5"          << "Celzijus" << Expect::kNotANumber << kZeros;
        // The comma is expected both ways: read in the entry and written in the results.
        QTest::newRow("',' in a ',' locale")  << "distance"  << "sr" << "1,5"          << "Parseka (pc)" << Expect::kResults
            << QStringList{"4,62000E+13", "3,09398E+05", "4,89000E+00", "1,50000E+00"};
        QTest::newRow("'.' in a ',' locale")  << "distance"  << "sr" << "1.5"          << "Parseka (pc)" << Expect::kNotANumber << kZeros;
        QTest::newRow("both separators")      << "temperature" << "sr" << "1,5.0"        << "Celzijus" << Expect::kNotANumber << kZeros;
        // Just under the largest 80-bit long double, about 1.189731e4932. From kilometres the
        // other three results are smaller than the entry, so all four fit.
        QTest::newRow("largest, km")          << "distance"  << "c"  << "1.18973e4932" << "Kilometara (km)" << Expect::kResults
            << QStringList{"1.18973E+4932", "7.95274E+4923", "1.25764E+4919", "3.86276E+4918"};
        // The entry itself can be read, but one parsec is about 3.08e13 km, so the conversion
        // leaves the range: an overflow report, not "not a number".
        QTest::newRow("largest, parsecs")     << "distance"  << "c"  << "1.18973e4932" << "Parseka (pc)" << Expect::kOverflow << kZeros;
        QTest::newRow("largest, Kelvin")      << "temperature" << "c"  << "1.18973e4932" << "Kelvin" << Expect::kOverflow << kZeros;
        // One step in the last digit puts the entry above the largest value, so it fails when
        // read, before any calculation, and the expected report is the other one.
        QTest::newRow("beyond the largest")   << "temperature" << "c"  << "1.18974e4932" << "Celzijus" << Expect::kNotANumber << kZeros;
        // The smallest normal 80-bit value is about 3.3621e-4932. The entry is just above it and
        // survives as the kilometre result, while the three smaller results fall below it and show
        // as zero.
        QTest::newRow("above the smallest normal, km") << "distance" << "c" << "3.3622e-4932" << "Kilometara (km)" << Expect::kResults
            << QStringList{"3.36220E-4932", "0.00000E+00", "0.00000E+00", "0.00000E+00"};
        QTest::newRow("just below it: a denormal, km") << "distance" << "c" << "3.36e-4932" << "Kilometara (km)" << Expect::kResults
            << QStringList{"0.00000E+00", "0.00000E+00", "0.00000E+00", "0.00000E+00"};
        QTest::newRow("3.36e-4932, Celsius")  << "temperature" << "sr" << "3,36e-4932"   << "Celzijus" << Expect::kResults
            << QStringList{"0,00", "273,00", "0,00", "32,00"};
        QTest::newRow("denormal, km")         << "distance"  << "c"  << "1e-4950"      << "Kilometara (km)" << Expect::kResults
            << QStringList{"0.00000E+00", "0.00000E+00", "0.00000E+00", "0.00000E+00"};
        // The entry counts as 0 K, giving 0 - 273 = -273, then -273 * 0.8 = -218.4 and -273 * 1.8
        // + 32 = -459.4.
        QTest::newRow("denormal, Kelvin")     << "temperature" << "c"  << "1e-4950"      << "Kelvin" << Expect::kResults
            << QStringList{"-273.00", "0.00", "-218.40", "-459.40"};
        // clang-format on
        // And in every converter window, from its start: letters are not a number.
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            // The converter's name is part of the row's name, which keeps the names distinct and
            // shows in a failure which window it was.
            QTest::addRow("%s, letters", qPrintable(converter.name))
                << converter.name << u"c"_s << u"abc"_s << converter.units.front().item
                << Expect::kNotANumber << kZeros;
        }
    }

    void entryField() {
        QFETCH(QString, window);
        QFETCH(QString, locale);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        QFETCH(Expect, expect);
        QFETCH(QStringList, results);

        const testing::SeenConverter& converter = testing::ConverterNamed(window);
        const testing::SeenCalculation& start = converter.sample;
        const auto read = [&converter] { return testing::ResultsOf(converter); };
        QWidget* form = testing::FormNamed(window);
        QLineEdit* field = testing::EntryOf(converter);
        field->setFocus();
        field->setText(start.entry);
        testing::Choose(form, start.unit);
        QTest::keyClick(field, Qt::Key_Return);
        // Without this check a later "results kept" or "results reset" could pass on a window that
        // had never calculated anything.
        QCOMPARE(read(), start.results);

        // Changed only after the sample calculation, whose expected results are written with '.'.
        // Any value but "sr" selects the C locale.
        QLocale::setDefault(locale == "sr"
                                ? QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)
                                : QLocale::c());
        testing::Choose(form, unit);
        field->setFocus();
        // setText replaces the whole sample entry. QLineEdit cuts text at its maxLength, 32767 by
        // default; the longest entry here has 30007 characters.
        field->setText(entry);
        QCOMPARE(field->text(), entry);  // nothing was cut off or changed on the way in

        BoxAnswerer answerer;
        // The key press is made inside Run, so that a box it opens is answered and recorded while
        // the key is still being handled.
        const auto boxes = answerer.Run([field] { QTest::keyClick(field, Qt::Key_Return); });

        switch (expect) {
            case Expect::kNotANumber:
                // QCOMPARE leaves the function on failure, so boxes[0] below is reached only when
                // a box exists.
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(boxes[0].text, kNotANumber);
                QCOMPARE(read(), kZeros);
                break;
            case Expect::kResults:
                // An unexpected box's text becomes the failure message; the inner test avoids
                // indexing an empty list.
                QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? "" : boxes[0].text));
                QCOMPARE(read(), results);
                break;
            case Expect::kOverflow:
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(boxes[0].text, QStringLiteral("Floating point overflow."));
                QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kStop);
                // Comparable as they stand because the overflow rows use the C locale, the one the
                // sample was calculated in.
                QCOMPARE(read(), start.results);  // the previous results stay
                break;
        }
        QCOMPARE(field->text(), entry);  // the entry is left as it was
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible() && form->isVisible());
    }
};

NEBOKAL_TEST_MAIN(HostileTest)

#include "hostile_test.moc"
