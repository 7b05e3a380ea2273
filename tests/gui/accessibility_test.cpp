// What a screen reader finds in the windows, read through Qt's accessibility interfaces as the
// platform bridges (AT-SPI, UI Automation) read them: one window per window, the entry's text read
// whole, the results spoken after a calculation, and the results reached, read and copied from the
// keyboard. What a screen reader then says aloud is checked with Orca (screen_reader, see
// scripts/screen_reader_check.sh).
// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "forms/startup.h"
#include "gui/boxes.h"
#include "gui/fixture.h"

using namespace Qt::Literals::StringLiterals;

using namespace nebokal;
using nebokal::testing::BoxAnswerer;
using nebokal::testing::FormNamed;

namespace {

// The results as a screen reader speaks them, in the window's reading order, worked out by hand:
// 100 degrees Fahrenheit, and 1 parsec.
const QString kFahrenheit100 =
    QStringLiteral("Kelvin: 310.78, Farenhajt: 100.00, Celzijus: 37.78, Reomir: 30.22");
const QString kParsec1 =
    QStringLiteral("3.08000E+13 km, 3.26000E+00 sg, 2.06265E+05 AJ, 1.00000E+00 pc");

// Every accessible object under `root`, depth first.
QList<QAccessibleInterface*> Descendants(QAccessibleInterface* root) {
    QList<QAccessibleInterface*> all;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        all.append(child);
        all.append(Descendants(child));
    }
    return all;
}

// The one notification in `window`'s accessible tree, where a screen reader hears what changed;
// nullptr unless there is exactly one.
QAccessibleInterface* Notification(QWidget* window) {
    QList<QAccessibleInterface*> found;
    for (QAccessibleInterface* object :
         Descendants(QAccessible::queryAccessibleInterface(window))) {
        if (object->role() == QAccessible::Notification) {
            found.append(object);
        }
    }
    return found.size() == 1 ? found.front() : nullptr;
}

// Counts what a screen reader is told to speak from a spoken line, as the line tells it: with
// Qt 6.8 each announcement it sends (caught where Qt hands events to the platform's bridge), with
// Qt 6.4 each time it is shown (a screen reader speaks a notification as it is shown).
class HeardCounter : public QObject {
  public:
    explicit HeardCounter(QAccessibleInterface* line) : line_(line) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        Q_ASSERT(current_ == nullptr);
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&Caught);
#else
        line->object()->installEventFilter(this);
#endif
    }
    ~HeardCounter() override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
#endif
    }
    HeardCounter(const HeardCounter&) = delete;
    HeardCounter& operator=(const HeardCounter&) = delete;

    int heard = 0;
    QString last;  // what was heard last

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++heard;
            last = line_->text(QAccessible::Name);
        }
        return false;
    }

  private:
    QAccessibleInterface* line_;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static void Caught(QAccessibleEvent* event) {
        if (event->type() == QAccessible::Announcement &&
            event->object() == current_->line_->object()) {
            ++current_->heard;
            current_->last = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        }
        if (current_->previous_ != nullptr) {
            current_->previous_(event);
        }
    }
    static inline HeardCounter* current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
#endif
};

// A focused value as a screen reader reads it: the caption that labels it, then the value. (Its
// box labels it too, and is read as where the value is, not as its label.)
QString ReadFocusedValue() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        return QStringLiteral("(no focus)");
    }
    QAccessibleInterface* value = QAccessible::queryAccessibleInterface(focused);
    QStringList read;
    for (const auto& [label, relation] : value->relations(QAccessible::Label)) {
        auto* labelWidget = qobject_cast<QWidget*>(label->object());
        if (labelWidget != nullptr && !labelWidget->isAncestorOf(focused)) {
            read.append(label->text(QAccessible::Name));
        }
    }
    read.append(value->text(QAccessible::Name));
    return read.join(u' ');
}

// The entry of the converter window of that name, found by its accessible name.
QLineEdit* EntryOf(const QString& window) {
    return testing::EntryOf(testing::ConverterNamed(window));
}

// Types `text` into the entry of the converter window of that name and picks the unit whose item
// reads `unit`.
void Enter(const QString& window, const QString& text, const QString& unit) {
    QLineEdit* entry = EntryOf(window);
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, text);
    testing::Choose(FormNamed(window), unit);
    entry->setFocus();
}

}  // namespace

class AccessibilityTest : public testing::LauncherTestCase {
    Q_OBJECT

  private slots:
    // A frame inside a window would be taken for a window of its own, never active, and every
    // control in it would go unheard.
    void eachWindowIsOneWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("windowRole");  // what a screen reader is told the window is
        QTest::newRow("launcher") << u"main"_s << int(QAccessible::Window);
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            QTest::newRow(qPrintable(converter.name)) << converter.name << int(QAccessible::Window);
        }
        QTest::newRow("about") << u"about"_s << int(QAccessible::Dialog);
    }
    void eachWindowIsOneWindow() {
        QFETCH(QString, window);
        QFETCH(int, windowRole);
        platform::Form* form = FormNamed(window);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(form);
        QCOMPARE(int(root->role()), windowRole);
        QCOMPARE(root->text(QAccessible::Name), form->windowTitle());
        for (QAccessibleInterface* object : Descendants(root)) {
            const QAccessible::Role role = object->role();
            QVERIFY2(role != QAccessible::Window && role != QAccessible::Dialog &&
                         role != QAccessible::Border,
                     qPrintable(object->text(QAccessible::Name)));
        }
    }

    // What a screen reader says a control is for, after its name: each launcher button's and each
    // converter's entry's.
    void controlsSayWhatTheyAreFor_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const testing::SeenLauncher& launcher = testing::LauncherRow();
        for (const testing::SeenConverter& converter : testing::ConverterWindows()) {
            QTest::addRow("launcher, %s", qPrintable(converter.name))
                << u"main"_s << converter.launcherButton << converter.launcherButtonDescription;
            QTest::addRow("%s, entry", qPrintable(converter.name))
                << converter.name << converter.entryName << converter.entryDescription;
        }
        QTest::newRow("launcher, quit")
            << u"main"_s << launcher.quitName << launcher.quitDescription;
        QTest::newRow("launcher, About")
            << u"main"_s << launcher.aboutName << launcher.aboutDescription;
    }
    void controlsSayWhatTheyAreFor() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QWidget* control = testing::FindByName<QWidget>(FormNamed(window), name);
        QVERIFY(control != nullptr);
        QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description),
                 description);
    }

    // A line is read run by run of its text attributes; every character must lie in a run.
    void entryIsReadWhole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QTest::newRow("temperature, one digit") << u"temperature"_s << u"0"_s;
        QTest::newRow("distance, three characters") << u"distance"_s << u"abc"_s;
    }
    void entryIsReadWhole() {
        QFETCH(QString, window);
        QFETCH(QString, text);
        platform::Form* form = FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        QLineEdit* entry = EntryOf(window);
        entry->setText(text);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(entry);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QVERIFY(field->state().editable && field->state().focusable);
        QCOMPARE(field->text(QAccessible::Value), text);
        QAccessibleTextInterface* read = field->textInterface();
        QVERIFY(read != nullptr);
        QCOMPARE(read->characterCount(), text.size());
        for (int offset = 0; offset < text.size(); ++offset) {
            int start = -1;
            int end = -1;
            read->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end,
                     qPrintable(
                         QStringLiteral("offset %1 in run %2-%3").arg(offset).arg(start).arg(end)));
            QCOMPARE(read->text(start, end), text.mid(start, end - start));
        }
        int start = -1;
        int end = -1;
        QCOMPARE(read->textAtOffset(-2, QAccessible::LineBoundary, &start, &end), text);
    }

    // After a calculation, by Enter or by "Izracunaj", a screen reader hears the four results once,
    // each with its caption, in reading order.
    void resultsAreSpoken_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("button");  // "Izracunaj", else Enter in the entry
        QTest::addColumn<QString>("spoken");
        // clang-format off
        QTest::newRow("temperature, Enter")     << "temperature" << "100" << "Farenhajt"    << false << kFahrenheit100;
        QTest::newRow("temperature, Izracunaj") << "temperature" << "100" << "Farenhajt"    << true  << kFahrenheit100;
        QTest::newRow("distance, Enter")        << "distance" << "1"   << "Parseka (pc)" << false << kParsec1;
        QTest::newRow("distance, Izracunaj")    << "distance" << "1"   << "Parseka (pc)" << true  << kParsec1;
        // clang-format on
    }
    void resultsAreSpoken() {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        QFETCH(bool, button);
        QFETCH(QString, spoken);
        platform::Form* form = FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        QAccessibleInterface* line = Notification(form);
        QVERIFY(line != nullptr);
        QVERIFY(line->state().invisible);  // nothing said yet
        HeardCounter counter(line);

        Enter(window, entry, unit);
        QWidget* focused = QApplication::focusWidget();
        if (button) {
            auto* calculate = testing::FindByText<QPushButton>(form, testing::kCalculate);
            QTest::mouseClick(calculate, Qt::LeftButton);
            focused = calculate;
        } else {
            QTest::keyClick(EntryOf(window), Qt::Key_Return);
        }
        QCOMPARE(counter.heard, 1);
        QCOMPARE(counter.last, spoken);
        QCOMPARE(line->text(QAccessible::Name), spoken);
        QCOMPARE(QApplication::focusWidget(), focused);  // the focus stays
        // Nothing to see or to click.
        auto* lineWidget = qobject_cast<QWidget*>(line->object());
        QVERIFY(lineWidget->width() <= 1 && lineWidget->height() <= 1);
        QVERIFY(!lineWidget->autoFillBackground());
        QVERIFY(lineWidget->testAttribute(Qt::WA_TransparentForMouseEvents));

        // The same again is heard again; hiding the window keeps it from being heard on showing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(counter.heard, 2);
        QCOMPARE(counter.last, spoken);
        form->Close();
        QVERIFY(testing::ShowAndWait(form));
        QVERIFY(line->state().invisible);
        QCOMPARE(counter.heard, 2);
    }

    // A failed calculation is heard through its message box; the results it resets are not
    // spoken over it.
    void failedCalculationIsHeardThroughItsBox() {
        QVERIFY(testing::ShowAndWait(testing::FormNamed(u"temperature"_s)));
        Enter(u"temperature"_s, QStringLiteral("100"), u"Farenhajt"_s);
        QTest::keyClick(EntryOf(u"temperature"_s), Qt::Key_Return);
        QAccessibleInterface* line = Notification(testing::FormNamed(u"temperature"_s));
        QVERIFY(line != nullptr);
        HeardCounter counter(line);
        BoxAnswerer answerer([] {
            QAccessibleInterface* box =
                QAccessible::queryAccessibleInterface(QApplication::activeModalWidget());
            QStringList names;
            for (QAccessibleInterface* object : Descendants(box)) {
                names.append(object->text(QAccessible::Name));
            }
            names.sort();
            return QStringList{box->text(QAccessible::Name)} + names;
        });
        Enter(u"temperature"_s, QStringLiteral("abc"), u"Farenhajt"_s);
        const auto boxes =
            answerer.Run([] { QTest::keyClick(EntryOf(u"temperature"_s), Qt::Key_Return); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].snapshot,
                 (QStringList{"Nebokal", "GRESKA !!! Unet podatak nije broj", "OK"}));  // sorted
        QCOMPARE(counter.heard, 0);
        QCOMPARE(line->text(QAccessible::Name), kFahrenheit100);
    }

    // F6 takes the focus to the results and back; the arrows walk them in reading order, round;
    // each is read with its caption. The Tab order stays as it was (focus_test).
    void keyboardReachesTheResults_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("read");  // first, then after Right, Down, Left, Up, Up
        // clang-format off
        QTest::newRow("temperature") << "temperature" << "100" << "Farenhajt" << QStringList{
            "Kelvin: 310.78", "Farenhajt: 100.00", "Celzijus: 37.78", "Farenhajt: 100.00",
            "Kelvin: 310.78", "Reomir: 30.22"};
        QTest::newRow("distance") << "distance"<< "1" << "Parseka (pc)" << QStringList{
            "km 3.08000E+13", "sg 3.26000E+00", "AJ 2.06265E+05", "sg 3.26000E+00",
            "km 3.08000E+13", "pc 1.00000E+00"};
        // clang-format on
    }
    void keyboardReachesTheResults() {
        QFETCH(QString, window);
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        QFETCH(QStringList, read);
        platform::Form* form = FormNamed(window);
        QVERIFY(testing::ShowAndWait(form));
        Enter(window, entry, unit);
        QTest::keyClick(EntryOf(window), Qt::Key_Return);

        QTest::keyClick(EntryOf(window), Qt::Key_F6);
        QStringList walked{ReadFocusedValue()};
        for (const Qt::Key key :
             {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            walked.append(ReadFocusedValue());
        }
        QCOMPARE(walked, read);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), EntryOf(window));
    }

    // The menu of a result from the keyboard: the Menu key, or Shift+F10, opens it with "Kopiraj"
    // chosen, and Enter copies the whole value.
    void resultMenuFromTheKeyboard_data() {
        QTest::addColumn<bool>("menuKey");  // else Shift+F10
        QTest::newRow("Menu key") << true;
        QTest::newRow("Shift+F10") << false;
    }
    void resultMenuFromTheKeyboard() {
        QFETCH(bool, menuKey);
        QVERIFY(testing::ShowAndWait(testing::FormNamed(u"temperature"_s)));
        Enter(u"temperature"_s, QStringLiteral("100"), u"Farenhajt"_s);
        QTest::keyClick(EntryOf(u"temperature"_s), Qt::Key_Return);
        QTest::keyClick(EntryOf(u"temperature"_s), Qt::Key_F6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(ReadFocusedValue(), QStringLiteral("Farenhajt: 100.00"));
        QWidget* value = QApplication::focusWidget();

        QGuiApplication::clipboard()->clear();
        HeardCounter counter(Notification(testing::FormNamed(u"temperature"_s)));
        if (menuKey) {
            // What the window system sends for the Menu key (the headless one sends nothing).
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                    value->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(value, &event);
        } else {
            QTest::keyClick(value, Qt::Key_F10, Qt::ShiftModifier);
        }
        auto* menu = value->findChild<QMenu*>();
        QVERIFY(menu != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(menu->activeAction() != nullptr);
        QCOMPARE(menu->activeAction()->text(), QStringLiteral("Kopiraj"));
        QTest::keyClick(menu, Qt::Key_Return);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100.00"));
        NEBOKAL_TRY_VERIFY(!menu->isVisible());
        // Said, since the screen does not show it.
        QCOMPARE(counter.heard, 1);
        QCOMPARE(counter.last, QStringLiteral("Kopirano: 100.00"));
    }

    // About's name and version, which a screen reader leaves out of a dialog's texts as too
    // short, are said once it is open, each time it opens.
    void aboutSaysItsNameAndVersion() {
        platform::Form* about = testing::FormNamed(u"about"_s);
        QAccessibleInterface* line = Notification(about);
        QVERIFY(line != nullptr);
        HeardCounter counter(line);
        for (int opened = 1; opened <= 2; ++opened) {
            QTest::keyClick(testing::LauncherButton(testing::LauncherRow().about), Qt::Key_Space);
            QVERIFY(QTest::qWaitForWindowActive(about));
            NEBOKAL_TRY_COMPARE(counter.heard, opened);
            QCOMPARE(counter.last, QStringLiteral("Nebokal, Version: 1.00"));
            QTest::keyClick(about, Qt::Key_Return);
            QVERIFY(!about->isVisible());
            QVERIFY(testing::ShowAndWait(testing::FormNamed(u"main"_s)));
        }
    }
};

NEBOKAL_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
