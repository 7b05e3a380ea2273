// Writes the texts of the program's windows as JSON, for the browser edition, which shows the same
// texts and holds no copy of them. It builds each window's layout as the program does and reads the
// texts off it; for each converter the row of the converters' table gives the rest (its captions,
// explanations and which unit each result is in).
//
// Usage: nebokal_web_texts OUTPUT.json   (with QT_QPA_PLATFORM=offscreen where there is no screen)
//
// The page's fields, with the temperature window's values:
//   name "Nebokal", ok "OK" (a message box's button)
//   launcher: lines [{text "Nebokal", name "Nebokal"}, ...], about {text "About", description}
//   converters[]: name "temperature" (the converter's, for the page's address and ids),
//     conversion "temperature" (the core's, which the page calls), title, launcherButton,
//     launcherDescription,
//     prompt "Unesite temperaturu:", entry {text "0", description}, unitsCaption "Koja skala:",
//     resultsCaption, calculate "Izracunaj", close "Izlaz",
//     units[] {item "Kelvin", result "Kelvin:", resultCaptionAfter false (whether the caption
//     stands after its value, as the distance window's "km" does), explanationName, explanation
//     (lines joined by "\r")}, results [1, 0, 3, 2] (the unit of each of the core's texts),
//     resultsReadingOrder [0, 2, 1, 3] (the units' results as the window reads, line by line)
//   about: title "About", lines [{text, name}, ...] from the top, ok "OK"
// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>

#include "forms/captioned.h"
#include "forms/converter_window.h"
#include "forms/converters.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "ui_about.h"
#include "ui_launcher.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using nebokal::Captioned;
using nebokal::ConverterRow;

[[noreturn]] void Fail(const QString& what) {
    std::fprintf(stderr, "nebokal_web_texts: %s\n", qUtf8Printable(what));
    std::exit(1);
}

// The window's labels from the top, left to right along a line: text and accessible name.
QJsonArray LinesOf(const QWidget* window) {
    QList<QLabel*> labels = window->findChildren<QLabel*>();
    std::sort(labels.begin(), labels.end(), [window](const QLabel* a, const QLabel* b) {
        const QPoint pa = a->mapTo(window, QPoint(0, 0));
        const QPoint pb = b->mapTo(window, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QJsonArray lines;
    for (const QLabel* label : labels) {
        lines.append(QJsonObject{{"text", label->text()}, {"name", label->accessibleName()}});
    }
    return lines;
}

QJsonObject ConverterTexts(const ConverterRow& row, const QWidget* launcher) {
    QWidget window;
    const auto layout = row.layout(&window);
    const auto* entry = window.findChild<QLineEdit*>();
    if (entry == nullptr) {
        Fail(u"\"%1\" has no entry."_s.arg(row.title));
    }
    QJsonArray units;
    QJsonArray results;
    QList<nebokal::platform::ValueLabel*> values;
    for (const auto& unit : row.units) {
        const QLabel* caption = Captioned<QLabel>(&window, unit.result);
        nebokal::platform::ValueLabel* value = nebokal::ResultNamed(&window, unit.result);
        values.append(value);
        units.append(QJsonObject{{"item", unit.item},
                                 {"result", unit.result},
                                 {"resultCaptionAfter", caption->x() > value->x()},
                                 {"explanationName", unit.explanationName},
                                 {"explanation", unit.explanation}});
    }
    for (const int unit : row.conversion.textUnits) {
        results.append(unit);
    }
    QJsonArray readingOrder;
    for (const auto* value : nebokal::platform::ValueLabel::InReadingOrder(values)) {
        readingOrder.append(static_cast<int>(values.indexOf(value)));
    }
    const auto* unitBox = qobject_cast<QGroupBox*>(
        Captioned<QRadioButton>(&window, row.units[0].item)->parentWidget());
    const auto* resultBox = qobject_cast<QGroupBox*>(values.front()->parentWidget());
    if (unitBox == nullptr || resultBox == nullptr) {
        Fail(u"In \"%1\", the units or the results are not in a group box."_s.arg(row.title));
    }
    return QJsonObject{
        {"name", row.name},
        {"conversion", QString::fromUtf8(row.conversion.name.data(),
                                         static_cast<qsizetype>(row.conversion.name.size()))},
        {"title", window.windowTitle()},
        {"launcherButton", row.launcherButton},
        {"launcherDescription",
         Captioned<QPushButton>(launcher, row.launcherButton)->accessibleDescription()},
        {"prompt", Captioned<QLabel>(&window, row.prompt)->text()},
        {"entry",
         QJsonObject{{"text", entry->text()}, {"description", entry->accessibleDescription()}}},
        {"unitsCaption", unitBox->title()},
        {"resultsCaption", resultBox->title()},
        {"calculate", Captioned<QPushButton>(&window, nebokal::kCalculateCaption)->text()},
        {"close", Captioned<QPushButton>(&window, nebokal::kCloseCaption)->text()},
        {"units", units},
        {"results", results},
        {"resultsReadingOrder", readingOrder},
    };
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        Fail(u"usage: nebokal_web_texts OUTPUT.json"_s);
    }
    QWidget launcher;
    Ui::LauncherLayout launcherLayout;
    launcherLayout.setupUi(&launcher);
    QWidget about;
    Ui::AboutLayout aboutLayout;
    aboutLayout.setupUi(&about);

    QJsonArray launcherLines = LinesOf(&launcher);
    QJsonArray converters;
    for (const ConverterRow& row : nebokal::Converters()) {
        converters.append(ConverterTexts(row, &launcher));
    }
    const auto* aboutButton = Captioned<QPushButton>(&launcher, about.windowTitle());
    const QJsonObject texts{
        {"name", launcher.windowTitle()},
        {"ok", nebokal::platform::kOkCaption},
        {"launcher", QJsonObject{{"lines", launcherLines},
                                 {"about", QJsonObject{{"text", aboutButton->text()},
                                                       {"description",
                                                        aboutButton->accessibleDescription()}}}}},
        {"converters", converters},
        {"about", QJsonObject{{"title", about.windowTitle()},
                              {"lines", LinesOf(&about)},
                              {"ok", aboutLayout.OKButton->text()}}},
    };
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(QJsonDocument(texts).toJson(QJsonDocument::Indented)) < 0) {
        Fail(u"cannot write "_s + out.fileName());
    }
    return 0;
}
