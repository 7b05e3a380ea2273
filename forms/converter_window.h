// A converter window: an entry, its unit, and the value in all four units, built from one row of
// the converters' table (forms/converters.h) in that row's own layout. "Izracunaj" and Enter in the
// entry calculate, each "?" button explains its unit, "Izlaz" and the title bar hide the window.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "forms/converters.h"
#include "platform/converter.h"
#include "platform/form.h"

namespace nebokal {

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
    void Calculate() { converter_->Calculate(); }
    void Explain(std::size_t unit);

    const ConverterRow& row_;
    std::unique_ptr<Layout> layout_;
    std::optional<platform::Converter> converter_;  // set once the layout is built
};

}  // namespace nebokal
