// A converter window: an entry, its unit, and the value in all four units, built from one row of
// the converters' table (forms/converters.h) in that row's own layout. "Izracunaj" and Enter in the
// entry calculate, each "?" button explains its unit, "Izlaz" and the title bar hide the window.
//
// A calculation: the entry text and the chosen unit go to the row's calculation, its message (if
// any) is shown and waited for, then the four texts go to the four results. The window finds each
// result by the caption of its unit, which is the label whose buddy the result is (in the layout).
// It also gives the window's captions their look and each result its room. It does not catch
// errors: its handlers run through Application::Guard, which reports them, and the results then
// keep their old texts.
//
// A screen reader hears the four results after each calculation that gives them, without the focus
// moving: each with its caption, in the order they stand in the window (line by line, left to
// right), as "Kelvin: 310.78, Farenhajt: 100.00, ..." or "3.08000E+13 km, ...". A failed
// calculation is heard through its message box instead.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <memory>

#include "forms/converters.h"
#include "platform/form.h"

class QButtonGroup;
class QLineEdit;
class QWidget;

namespace nebokal {

namespace platform {
class SpokenLine;
class ValueLabel;
}  // namespace platform

// The value the result caption `caption` names in a converter's layout: the label's buddy. A
// caption not on exactly one label, or naming no value, stops the program, saying which.
platform::ValueLabel* ResultNamed(const QWidget* window, const QString& caption);

// The captions of the two buttons every converter window has.
inline const QString kCalculateCaption = QStringLiteral("Izracunaj");
inline const QString kCloseCaption = QStringLiteral("Izlaz");

class ConverterWindow : public platform::Form {
    Q_OBJECT

  public:
    // Builds the row's layout and finds its controls by the row's captions; a caption that is not
    // on exactly one control of the layout stops the program with what was missed.
    explicit ConverterWindow(const ConverterRow& row, QWidget* parent = nullptr);
    // The window keeps its row: a row of the table, never a temporary.
    ConverterWindow(ConverterRow&& row, QWidget* parent = nullptr) = delete;

  private:
    // Calculates from the entry and the chosen unit: message box first, then the results, which a
    // screen reader then speaks.
    void Calculate();
    void Explain(std::size_t unit);
    // The results as spoken: each beside its caption, in the window's reading order.
    QString SpokenResults() const;

    const ConverterRow& row_;
    std::unique_ptr<Layout> layout_;
    QLineEdit* entry_;
    QButtonGroup* units_;  // each unit's id is its index in the row
    std::array<platform::ValueLabel*, kUnitCount> results_;  // in the calculation's order
    platform::SpokenLine* spoken_;
};

}  // namespace nebokal
