// The About window: the product name and version; "OK", Enter or the title bar hide it.
//
// A screen reader reads a dialog's texts as it opens, but leaves out those of one or two words,
// here the name and the version: those are said once the window is active, after the rest and the
// focused "OK".
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/accessibility.h"
#include "platform/form.h"
#include "ui_about.h"

namespace nebokal {

class AboutWindow : public platform::Form {
    Q_OBJECT

  public:
    explicit AboutWindow(QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QString NameAndVersion() const;  // "Nebokal, Version: 1.00"

    Ui::AboutLayout ui_;
    platform::SpokenLine* spoken_;
    bool opening_ = false;  // shown, not yet active
};

}  // namespace nebokal
