// The flow both converter windows share: the entry text and the chosen unit go to the window's
// calculation, its message (if any) is shown and waited for, then the four texts go to the four
// result labels.
//
// The converter owns the order of the results: its labels are listed in the order the calculation
// returns its texts, once, where the window is built. It also gives the window's captions their
// look and each result its room. It does not catch errors: the handler that calls Calculate runs
// through Application::Guard, which reports them, and the results then keep their old texts.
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

class ValueLabel;

class Converter {
  public:
    static constexpr std::size_t kResultCount =
        std::tuple_size_v<decltype(ConversionOutcome::texts)>;

    using Calculation = ConversionOutcome (*)(std::string_view entry, int unitIndex,
                                              char decimalSeparator);
    // One unit for each result.
    using Units = std::array<QRadioButton*, kResultCount>;
    using Results = std::array<ValueLabel*, kResultCount>;

    // `units` are the radio items of one button group, listed by unit index: an item's id in its
    // group becomes its position here, whatever order the items were created in. `results` are
    // listed in the calculation's order. The prompt, the units' group box and the results' group
    // box get the caption font.
    Converter(Calculation calculation, QLineEdit* entry, const Units& units, QLabel* prompt,
              const Results& results);

    // Calculates from the entry and the chosen unit: message box first, then the results.
    void Calculate() const;

  private:
    Calculation calculation_;
    QLineEdit* entry_;
    QButtonGroup* units_;
    Results results_;
};

}  // namespace nebokal::platform
