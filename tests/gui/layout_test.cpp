// Layout checks from font metrics and geometry: every text fits its control and stays inside its
// parent, and no control's text lies under a neighbour. The designed overlaps, the "?" buttons in
// front of a radio group or panel, are allowed as long as they cover no text.
// SPDX-License-Identifier: MIT
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "forms/startup.h"
#include "gui/boxes.h"
#include "gui/fixture.h"
#include "platform/controls.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;

namespace {

// The part of a control that carries its text, in its parent's coordinates.
QRect TextRect(QWidget* w) {
    // The widget's current font is measured, so a value label that has condensed its font is
    // judged by the narrower text.
    const QFontMetrics metrics(w->font());
    const QRect g = w->geometry();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->wordWrap()) {
            return g;
        }
        // Only the text counts, not the empty rest of the label: a label 200 wide with 60 of text
        // gives a rectangle 60 wide. The width is not cut at the label's edge, so text that runs
        // out of its label is measured in full.
        return {g.topLeft(), QSize(metrics.horizontalAdvance(label->text()), metrics.height())};
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        const int indicator = w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                              w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        // Starts at the left edge with the indicator and the style's gap before the caption, so
        // covering the indicator counts as covering text.
        return {g.topLeft(),
                QSize(indicator + metrics.horizontalAdvance(radio->text()) + 2, g.height())};
    }
    return g;
}

// The class name is compared exactly because QLabel derives from QFrame: a cast to QFrame would
// make containers of all labels, and their text would no longer be checked.
bool IsContainer(QWidget* w) {
    return qobject_cast<QGroupBox*>(w) != nullptr ||
           w->metaObject()->className() == QString("QFrame");
}

// A control as a screen reader names it, for the report.
QString Name(QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + u" \""_s + w->accessibleName() +
           u'"';
}

// Checks that what a lies over in b (siblings, a in front) covers no text of b or its children.
void CheckCovers(QWidget* front, QRect frontRect, QWidget* back, QStringList& problems) {
    // Both rectangles must be in the coordinates of the parent that holds `back`; the recursion
    // below keeps this true at each level.
    if (!frontRect.intersects(back->geometry())) {
        return;
    }
    if (!IsContainer(back)) {
        if (frontRect.intersects(TextRect(back))) {
            problems << Name(front) + " covers the text of " + Name(back);
        }
        return;
    }
    if (auto* group = qobject_cast<QGroupBox*>(back)) {
        // The title is taken to start at the group's top left corner, with the same 16 pixels of
        // extra width that CheckWidget asks for when it looks for a clipped title.
        const QRect title(group->geometry().topLeft(),
                          QSize(QFontMetrics(group->font()).horizontalAdvance(group->title()) + 16,
                                QFontMetrics(group->font()).height()));
        if (frontRect.intersects(title)) {
            problems << Name(front) + " covers the title of " + Name(back);
        }
    }
    // Moves the front rectangle into the container's own coordinates, in which its children are
    // placed: one at (120, 50) over a container at (100, 40) becomes (20, 10). A container's empty
    // area may be covered, so only its title and its children are tested.
    const QRect inside = frontRect.translated(-back->geometry().topLeft());
    for (QWidget* child : back->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        CheckCovers(front, inside, child, problems);
    }
}

void CheckWidget(QWidget* parent, QStringList& problems) {
    // The list keeps the order of the parent's children, which is also their stacking order with
    // the backmost first. The comparison with later siblings below depends on it.
    const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QRect area = parent->rect();
    for (QWidget* w : children) {
        const QFontMetrics metrics(w->font());
        if (!area.contains(TextRect(w))) {
            problems << Name(w) + " reaches outside " + Name(parent);
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // Two pixels are kept free on either side: a caption 60 wide needs a button at least
            // 64 wide.
            if (metrics.horizontalAdvance(button->text()) + 4 > button->width() ||
                metrics.height() > button->height()) {
                problems << Name(w) + ": text clipped";
            }
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            // The height of 10000 leaves room for any number of lines, so the result shows how
            // tall the wrapped text really gets. The width still matters, because a single word
            // longer than the label is not broken.
            const QRect needed =
                label->wordWrap()
                    ? metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap,
                                           label->text())
                    : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
            if (needed.width() > label->width() || needed.height() > label->height()) {
                problems << Name(w) + ": text clipped";
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (metrics.horizontalAdvance(group->title()) + 16 > group->width()) {
                problems << Name(w) + ": title clipped";
            }
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            // Only the height is checked here. The caption's width enters through TextRect,
            // against the parent's edge above and against the siblings below.
            if (metrics.height() > radio->height()) {
                problems << Name(w) + ": text clipped";
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The text itself is not measured, since a line edit scrolls what is too long; only
            // its height has to fit.
            if (metrics.height() + 4 > edit->height()) {
                problems << Name(w) + ": text clipped";
            }
        }
        // Siblings created later lie in front.
        for (qsizetype j = children.indexOf(w) + 1; j < children.size(); ++j) {
            CheckCovers(children[j], children[j]->geometry(), w, problems);
            // CheckCovers goes by the outline of the front control, so text that runs past that
            // control's own edge is caught only here. Containers are left out because their
            // TextRect is the whole box, and the designed overlaps would be reported.
            if (!IsContainer(w) && !IsContainer(children[j]) &&
                TextRect(w).intersects(TextRect(children[j]))) {
                problems << Name(w) + " and " + Name(children[j]) + " overlap";
            }
        }
        CheckWidget(w, problems);
    }
}

// Calculates through the entry field; a message box here is a mistake in the table, so it is
// answered and reported rather than left to hang the test.
// The converter is the one of that name; `index` counts its units from the top.
void Calculate(const QString& window, const QString& text, int index) {
    const testing::SeenConverter& converter = testing::ConverterNamed(window);
    QLineEdit* entry = testing::EntryOf(converter);
    entry->setText(text);
    testing::ItemCaptioned(testing::FormNamed(window),
                           converter.units.at(static_cast<std::size_t>(index)).item)
        ->setChecked(true);
    testing::BoxAnswerer answerer;
    const auto boxes = answerer.Run([entry] { QTest::keyClick(entry, Qt::Key_Return); });
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.first().text));
}

}  // namespace

class LayoutTest : public testing::WindowsTestCase {
    Q_OBJECT

  private slots:
    void faceFontIsSubstitutedCloseToItsMetrics() {
        const testing::SeenConverter& converter = testing::ConverterWindows().front();
        const QLabel* prompt =
            testing::FindByText<QLabel>(testing::FormNamed(converter.name), converter.prompt);
        const QFontInfo info(prompt->font());
        // Asked for by name: asking for the missing face would first sort every installed font.
        QCOMPARE(prompt->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(info.pixelSize(), 13);
        QCOMPARE(QFontInfo(testing::EntryOf(converter)->font()).pixelSize(), 11);
    }

    void textsFitAndNothingOverlaps_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("unit");
        // Results of every width the windows show, up to the widest the range allows; those that
        // are wider than their room are condensed.
        // clang-format off
        QTest::newRow("main")                  << "main"  << "" << 0;
        QTest::newRow("about")                 << "about" << "" << 0;
        QTest::newRow("0 Kelvin")              << "temperature"<< "0" << 0;
        QTest::newRow("12345.678 Celsius")     << "temperature"<< "12345.678" << 1;
        QTest::newRow("1000000 Celsius")       << "temperature"<< "1000000" << 1;
        QTest::newRow("-270 Celsius")          << "temperature"<< "-270" << 1;
        QTest::newRow("-5 km")                 << "distance"<< "-5" << 0;
        QTest::newRow("149600000 km")          << "distance"<< "149600000" << 0;
        QTest::newRow("4.2 light-years")       << "distance"<< "4.2" << 2;
        QTest::newRow("1e300 parsecs")         << "distance"<< "1e300" << 3;
        QTest::newRow("-1e-300 km")            << "distance"<< "-1e-300" << 0;
        QTest::newRow("1e4000 Kelvin")         << "temperature"<< "1e4000" << 0;
        QTest::newRow("1e4000 Reaumur")        << "temperature"<< "1e4000" << 3;
        QTest::newRow("-1e4000 parsecs")       << "distance"<< "-1e4000" << 3;
        QTest::newRow("-3.36e-4932 km")        << "distance"<< "-3.36e-4932" << 0;
        // clang-format on
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            QTest::addRow("%s start", qPrintable(converter.name)) << converter.name << u""_s << 0;
        }
    }
    void textsFitAndNothingOverlaps() {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(int, unit);
        platform::Form* form = testing::FormNamed(window);
        form->Show();
        if (!entry.isEmpty()) {
            Calculate(window, entry, unit);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        QStringList problems;
        CheckWidget(form, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    void aWideValueIsCondensedAndTheNextOneIsNot() {
        const testing::SeenConverter& distance = testing::ConverterNamed(u"distance"_s);
        platform::Form* window = testing::FormNamed(distance.name);
        window->Show();
        const QLabel* km = testing::LabelBeside(window, u"km"_s, testing::Side::kLeft);
        QVERIFY(km != nullptr);
        const int normal = testing::FindByText<QLabel>(window, u"km"_s)->font().stretch();
        Calculate(distance.name, u"-1e4000"_s, 3);
        QVERIFY(km->font().stretch() < normal);
        QCOMPARE(km->text(), QStringLiteral("-3.08000E+4013"));
        Calculate(distance.name, u"1"_s, 3);
        QCOMPARE(km->font().stretch(), normal);
        QCOMPARE(km->text(), QStringLiteral("3.08000E+13"));
    }

    void questionButtonsLieInFrontOfThePanel() {
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            platform::Form* window = testing::FormNamed(converter.name);
            window->Show();
            for (const testing::SeenUnit& unit : converter.units) {
                auto* b = testing::FindByName<QPushButton>(window, unit.explanationName);
                QCOMPARE(b->parentWidget()->childAt(b->geometry().center()), b);
            }
        }
    }

    // The About panel's border is an etched groove: its outer line lowered (dark at the top and
    // left, light at the bottom and right), the line inside it raised (the other way round).
    void aboutPanelBorderIsAGroove() {
        testing::FormNamed(u"about"_s)->Show();
        const QImage image =
            testing::FindByName<QFrame>(testing::FormNamed(u"about"_s), u"O programu"_s)
                ->grab()
                .toImage();
        const int w = image.width();
        const int h = image.height();
        const auto gray = [&](int x, int y) { return qGray(image.pixel(x, y)); };
        // Sampled at the middle of each side, away from the corners where the lines meet.
        const struct {
            const char* side;
            int outer, inner;
            bool outerDarker;
        } sides[] = {{"top", gray(w / 2, 0), gray(w / 2, 1), true},
                     {"left", gray(0, h / 2), gray(1, h / 2), true},
                     {"bottom", gray(w / 2, h - 1), gray(w / 2, h - 2), false},
                     {"right", gray(w - 1, h / 2), gray(w - 2, h / 2), false}};
        for (const auto& side : sides) {
            QVERIFY2(side.outerDarker ? side.outer < side.inner : side.outer > side.inner,
                     side.side);
        }
    }

    void everyControlHasANameForScreenReaders() {
        QList<QWidget*> forms{testing::FormNamed(u"main"_s), testing::FormNamed(u"about"_s)};
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            forms.append(testing::FormNamed(converter.name));
        }
        for (QWidget* form : forms) {
            for (QWidget* w : form->findChildren<QWidget*>()) {
                if (w->objectName().startsWith("qt_")) {
                    continue;  // Qt's own parts of a control
                }
                QVERIFY2(!w->accessibleName().isEmpty(),
                         qPrintable(form->windowTitle() + u": a "_s +
                                    QString::fromLatin1(w->metaObject()->className()) +
                                    u" reading \""_s + testing::TextOf(w) + u'"'));
            }
        }
    }
};

NEBOKAL_TEST_MAIN(LayoutTest)

#include "layout_test.moc"
