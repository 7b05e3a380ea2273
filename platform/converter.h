// The flow both converter windows share: the entry text and the chosen unit go to the window's
// calculation, its message (if any) is shown and waited for, then the four texts go to the four
// result labels.
//
// The converter owns the order of the results: its labels are listed in the order the calculation
// returns its texts, once, where the window is built; the caption that names a result's unit on the
// screen is the label whose buddy it is (in the window's layout). It also gives the window's
// captions their look and each result its room. It does not catch errors: the handler that calls
// Calculate runs through Application::Guard, which reports them, and the results then keep their
// old texts.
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
#include <string_view>

#include "conversion/outcome.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace nebokal::platform {

class SpokenLine;
class ValueLabel;

class Converter {
  public:
    static constexpr std::size_t kResultCount =
        std::tuple_size_v<decltype(ConversionOutcome::texts)>;

    using Calculation = nebokal::Calculation;
    // One unit for each result.
    using Units = std::array<QRadioButton*, kResultCount>;
    using Results = std::array<ValueLabel*, kResultCount>;

    // `units` are the radio items of one button group, listed by unit index: an item's id in its
    // group becomes its position here, whatever order the items were created in. `results` are
    // listed in the calculation's order, each the buddy of one caption in its box. The prompt, the
    // units' group box and the results' group box get the caption font.
    Converter(Calculation calculation, QLineEdit* entry, const Units& units, QLabel* prompt,
              const Results& results);

    // Calculates from the entry and the chosen unit: message box first, then the results, which a
    // screen reader then speaks.
    void Calculate() const;

  private:
    // The results as spoken: each beside its caption, in the window's reading order.
    QString SpokenResults() const;

    Calculation calculation_;
    QLineEdit* entry_;
    QButtonGroup* units_;
    Results results_;
    SpokenLine* spoken_;
};

}  // namespace nebokal::platform
