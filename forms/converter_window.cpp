// A converter window: its layout, its controls found by their captions, and their wiring.
// SPDX-License-Identifier: MIT
#include "forms/converter_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/messagebox.h"

using namespace Qt::Literals::StringLiterals;

namespace nebokal {
namespace {

// The one control of type T in `window` for which `matches` holds; stops the program, naming the
// window and `what`, where there is none or more than one: the layout does not show its row.
template <typename T, typename Matches>
T* OnlyOne(const QWidget* window, Matches matches, const QString& what) {
    QList<T*> found;
    for (T* control : window->findChildren<T*>()) {
        if (matches(control)) {
            found.append(control);
        }
    }
    if (found.size() != 1) {
        qFatal("The layout of \"%s\" has %d controls that are %s, not one.",
               qUtf8Printable(window->windowTitle()), static_cast<int>(found.size()),
               qUtf8Printable(what));
    }
    return found.front();
}

template <typename T>
T* Captioned(const QWidget* window, const QString& caption) {
    return OnlyOne<T>(
        window, [&](const T* control) { return control->text() == caption; },
        u"captioned \""_s + caption + u'"');
}

// The value a result caption names: its buddy.
platform::ValueLabel* ResultNamed(const QWidget* window, const QString& caption) {
    auto* value = qobject_cast<platform::ValueLabel*>(Captioned<QLabel>(window, caption)->buddy());
    if (value == nullptr) {
        qFatal("In the layout of \"%s\", \"%s\" names no value.",
               qUtf8Printable(window->windowTitle()), qUtf8Printable(caption));
    }
    return value;
}

}  // namespace

ConverterWindow::ConverterWindow(const ConverterRow& row, QWidget* parent)
    : platform::Form(parent), row_(row), layout_(row.layout(this)) {
    if (windowTitle() != row.title) {
        qFatal("The layout of \"%s\" is titled \"%s\".", qUtf8Printable(row.title),
               qUtf8Printable(windowTitle()));
    }
    platform::Converter::Units units{};
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = Captioned<QRadioButton>(this, row.units[i].item);
    }
    platform::Converter::Results results{};
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i] = ResultNamed(this, row.units[row.results[i]].result);
    }
    auto* entry = OnlyOne<QLineEdit>(
        this, [](const QLineEdit*) { return true; }, u"entries"_s);
    converter_.emplace(row.conversion.calculate, entry, units, Captioned<QLabel>(this, row.prompt),
                       results);
    SetupWindow(Border::kSingle, Placement::kDefault);

    platform::Connect(Captioned<QPushButton>(this, kCalculateCaption), &QPushButton::clicked, this,
                      &ConverterWindow::Calculate);
    platform::Connect(entry, &QLineEdit::returnPressed, this, &ConverterWindow::Calculate);
    platform::Connect(Captioned<QPushButton>(this, kCloseCaption), &QPushButton::clicked, this,
                      &ConverterWindow::Close);
    for (std::size_t i = 0; i < row.units.size(); ++i) {
        const QString& name = row.units[i].explanationName;
        auto* button = OnlyOne<QPushButton>(
            this, [&](const QPushButton* b) { return b->accessibleName() == name; },
            u"called \""_s + name + u'"');
        platform::Connect(button, &QPushButton::clicked, this,
                          [i](ConverterWindow* window) { window->Explain(i); });
    }
}

void ConverterWindow::Explain(std::size_t unit) {
    platform::ShowMessage(row_.units.at(unit).explanation);
}

}  // namespace nebokal

#include "moc_converter_window.cpp"
