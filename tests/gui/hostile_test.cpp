// Hostile input through the real entry fields: whatever is pasted into a converter, the window
// shows "GRESKA !!! Unet podatak nije broj", a correct result, or the overflow report, and carries
// on. Each row starts from a real result (100 degrees Fahrenheit, or 1 parsec), so that the reset
// after "not a number" and the results kept after an overflow are both seen; then the row's entry
// is put into the field as a paste would, and Enter is pressed.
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

enum class Expect { kNotANumber, kResults, kOverflow };

}  // namespace

// Lets a data column hold an Expect. The macro specializes a Qt template and must stand at global
// scope, which is why the unnamed namespace is closed around it.
Q_DECLARE_METATYPE(Expect)

namespace {

const QString kNotANumber = QStringLiteral("GRESKA !!! Unet podatak nije broj");
// The reset shows a bare "0", while a calculated zero reads "0.00" or "0.00000E+00". The two
// cannot be confused, so a row that expects the reset fails if the entry was calculated as zero.
const QStringList kZeros = {"0", "0", "0", "0"};

// What each row starts from in its window: an entry in a unit, calculated, and its results in the
// outcome's order (100 degrees Fahrenheit, and 1 parsec), as the window's results are read.
struct Start {
    QString entry;
    QString unit;
    QStringList results;
    // TemperatureResults or DistanceResults, so that entryField reads either window in the same
    // way.
    QStringList (*read)();
};

Start StartIn(const QString& window) {
    if (window == u"temp") {
        // (100 - 32) * 5 / 9 = 37.78 Celsius; adding 273 gives 310.78 Kelvin, and 37.78 * 0.8
        // gives 30.22 Reaumur. None of these is zero, so a reset cannot go unnoticed.
        return {u"100"_s,
                u"Farenhajt"_s,
                {"37.78", "310.78", "30.22", "100.00"},
                testing::TemperatureResults};
    }
    Q_ASSERT(window == u"put");
    return {u"1"_s,
            u"Parseka (pc)"_s,
            {"3.08000E+13", "2.06265E+05", "3.26000E+00", "1.00000E+00"},
            testing::DistanceResults};
}

QString Repeat(const QString& s, int n) {
    return s.repeated(n);
}

}  // namespace

class HostileTest : public testing::WindowsTestCase {
    Q_OBJECT

  public:
    // The launcher is shown as well, because entryField checks at the end that it is still
    // visible.
    HostileTest() : WindowsTestCase({u"main"_s, u"temp"_s, u"put"_s}) {}

  private slots:
    void entryField_data() {
        QTest::addColumn<QString>("window");  // "temp" or "put"
        QTest::addColumn<QString>("locale");  // "c" ('.') or "sr" (',')
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");  // the caption of the item picked
        QTest::addColumn<Expect>("expect");
        QTest::addColumn<QStringList>("results");  // in the outcome's order, for kResults

        const QString ones(30000, '1');
        // "0." + 29998 zeros + "1" has 30000 digits and stands for 1e-29999, far below the
        // smallest number the converter holds. It is expected to count as 0 degrees, not as an
        // error.
        const QString zeros(29998, '0');
        // clang-format off
        QTest::newRow("tab before")           << "temp" << "c"  << "\t12"         << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("tab after")            << "put"  << "c"  << "12\t"         << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        // The length of 3 is given because without it fromUtf16 would stop at the NUL and the row
        // would test a plain "1".
        QTest::newRow("NUL inside")           << "temp" << "c"  << QString::fromUtf16(u"1\u00002", 3) << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("NUL after")            << "put"  << "c"  << QString::fromUtf16(u"12\u0000", 3) << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("control characters")   << "temp" << "c"  << "\x01\x1b[2J12" << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("carriage return")      << "put"  << "c"  << "12\r"         << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("30000 ones")           << "put"  << "c"  << ones           << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        // The exponent brings the same 30000 digits down to 1.11111. Together with the row before,
        // this shows that the size of the number leads to the refusal, not the length of the text.
        QTest::newRow("30000 ones, scaled")   << "put"  << "c"  << ones + "e-29999" << "Kilometara (km)" << Expect::kResults
            << QStringList{"1.11111E+00", "7.42721E-09", "1.17454E-13", "3.60750E-14"};
        QTest::newRow("30000 digits, tiny")   << "temp" << "c"  << "0." + zeros + "1" << "Celzijus" << Expect::kResults
            << QStringList{"0.00", "273.00", "0.00", "32.00"};
        QTest::newRow("30000 characters of junk") << "temp" << "c" << Repeat("1e", 15000) << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("Arabic-Indic digits")  << "temp" << "c"  << QString::fromUtf8("\u0661\u0662") << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("full-width digits")    << "put"  << "c"  << QString::fromUtf8("\uff11\uff12") << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("degree sign")          << "temp" << "c"  << QString::fromUtf8("12\u00b0") << "Celzijus" << Expect::kNotANumber << kZeros;
        QTest::newRow("Cyrillic")             << "put"  << "c"  << QString::fromUtf8("\u0434\u0432\u0430") << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("emoji")                << "temp" << "c"  << QString::fromUtf8("12\U0001F321") << "Celzijus" << Expect::kNotANumber << kZeros;
        // fromUtf8 turns the two invalid bytes into replacement characters, so the field receives
        // those followed by "12".
        QTest::newRow("invalid UTF-8")        << "put"  << "c"  << QString::fromUtf8("\xff\xfe\x31\x32") << "Kilometara (km)" << Expect::kNotANumber << kZeros;
        QTest::newRow("'.' in a '.' locale")  << "temp" << "c"  << "1.5"          << "Celzijus" << Expect::kResults
            << QStringList{"1.50", "274.50", "1.20", "34.70"};
        // The comma must not be taken for a group separator, which would turn the entry into 15.
        QTest::newRow("',' in a '.' locale")  << "temp" << "c"  << "1,5"          << "Celzijus" << Expect::kNotANumber << kZeros;
        // One and a half times the starting results: 1.5 * 3.08E+13 = 4.62E+13 and 1.5 * 3.26 =
        // 4.89, written with the comma of the locale.
        QTest::newRow("',' in a ',' locale")  << "put"  << "sr" << "1,5"          << "Parseka (pc)" << Expect::kResults
            << QStringList{"4,62000E+13", "3,09398E+05", "4,89000E+00", "1,50000E+00"};
        QTest::newRow("'.' in a ',' locale")  << "put"  << "sr" << "1.5"          << "Parseka (pc)" << Expect::kNotANumber << kZeros;
        QTest::newRow("both separators")      << "temp" << "sr" << "1,5.0"        << "Celzijus" << Expect::kNotANumber << kZeros;
        // Just under the largest 80-bit long double. In kilometres it fits, since the other three
        // units only make the number smaller.
        QTest::newRow("largest, km")          << "put"  << "c"  << "1.18973e4932" << "Kilometara (km)" << Expect::kResults
            << QStringList{"1.18973E+4932", "7.95274E+4923", "1.25764E+4919", "3.86276E+4918"};
        // The entry can be read, but a parsec is 3.08E+13 km, so the kilometres go out of range.
        // The zeros in this column are not used: an overflow is compared with the starting
        // results.
        QTest::newRow("largest, parsecs")     << "put"  << "c"  << "1.18973e4932" << "Parseka (pc)" << Expect::kOverflow << kZeros;
        // The entry itself fits, but its Fahrenheit value is about 1.8 times as large and does
        // not.
        QTest::newRow("largest, Kelvin")      << "temp" << "c"  << "1.18973e4932" << "Kelvin" << Expect::kOverflow << kZeros;
        // Here the entry itself is past the largest value, so the "not a number" message is
        // expected and not the overflow report.
        QTest::newRow("beyond the largest")   << "temp" << "c"  << "1.18974e4932" << "Celzijus" << Expect::kNotANumber << kZeros;
        // The smallest normal value is about 3.3621e-4932. This entry lies just above it and keeps
        // its digits; the next row's 3.36e-4932 lies just below and is expected as zero.
        QTest::newRow("above the smallest normal, km") << "put" << "c" << "3.3622e-4932" << "Kilometara (km)" << Expect::kResults
            << QStringList{"3.36220E-4932", "0.00000E+00", "0.00000E+00", "0.00000E+00"};
        QTest::newRow("just below it: a denormal, km") << "put" << "c" << "3.36e-4932" << "Kilometara (km)" << Expect::kResults
            << QStringList{"0.00000E+00", "0.00000E+00", "0.00000E+00", "0.00000E+00"};
        QTest::newRow("3.36e-4932, Celsius")  << "temp" << "sr" << "3,36e-4932"   << "Celzijus" << Expect::kResults
            << QStringList{"0,00", "273,00", "0,00", "32,00"};
        QTest::newRow("denormal, km")         << "put"  << "c"  << "1e-4950"      << "Kilometara (km)" << Expect::kResults
            << QStringList{"0.00000E+00", "0.00000E+00", "0.00000E+00", "0.00000E+00"};
        // Taken as 0 Kelvin: -273 Celsius, -273 * 0.8 = -218.40 Reaumur and -273 * 1.8 + 32 =
        // -459.40 Fahrenheit.
        QTest::newRow("denormal, Kelvin")     << "temp" << "c"  << "1e-4950"      << "Kelvin" << Expect::kResults
            << QStringList{"-273.00", "0.00", "-218.40", "-459.40"};
        // clang-format on
    }

    void entryField() {
        QFETCH(QString, window);
        QFETCH(QString, locale);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        QFETCH(Expect, expect);
        QFETCH(QStringList, results);

        const Start start = StartIn(window);
        QWidget* form = testing::FormNamed(window);
        auto* field = form->findChild<QLineEdit*>();
        field->setFocus();
        field->setText(start.entry);
        testing::Choose(form, start.unit);
        // The key goes straight to the field, wherever the click in Choose has left the focus.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(start.read(), start.results);

        // Switched only after the starting results were compared, because those are written with a
        // '.'. The windows stay open, so the next calculation has to pick up the new locale by
        // itself.
        QLocale::setDefault(locale == "sr"
                                ? QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)
                                : QLocale::c());
        testing::Choose(form, unit);
        field->setFocus();
        field->setText(entry);
        // Without this check a field that dropped a tab or a NUL would turn the row into a test of
        // plain "12".
        QCOMPARE(field->text(), entry);  // nothing was cut off or changed on the way in

        BoxAnswerer answerer;
        // Enter is pressed inside Run, so that a message box it brings up is answered and recorded
        // instead of holding up the test.
        const auto boxes = answerer.Run([field] { QTest::keyClick(field, Qt::Key_Return); });

        switch (expect) {
            case Expect::kNotANumber:
                // The size is checked before boxes[0] is read; a failed QCOMPARE leaves the
                // function here.
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(boxes[0].text, kNotANumber);
                QCOMPARE(start.read(), kZeros);
                break;
            case Expect::kResults:
                QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? "" : boxes[0].text));
                QCOMPARE(start.read(), results);
                break;
            case Expect::kOverflow:
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(boxes[0].text, QStringLiteral("Floating point overflow."));
                QCOMPARE(boxes[0].icon, platform::MessageBox::Icon::kStop);
                QCOMPARE(start.read(), start.results);  // the previous results stay
                break;
        }
        QCOMPARE(field->text(), entry);  // the entry is left as it was
        // Visibility is checked for all three outcomes: neither a message box nor its answer may
        // close the launcher or the converter.
        QVERIFY(testing::FormNamed(u"main"_s)->isVisible() && form->isVisible());
    }
};

NEBOKAL_TEST_MAIN(HostileTest)

#include "hostile_test.moc"
