// What our windows tell a screen reader beyond Qt's defaults: the roles of our windows and panels,
// and a line that a screen reader speaks when something the user did not move the focus to
// changes (the results of a calculation).
//
// Roles: Qt gives a top-level QWidget the role of a mere filler, and a plain QFrame the role of a
// border, which AT-SPI reports as a frame: the role of a top-level window. Orca then took the panel
// inside each converter for its window, found that window never active, and ignored the focus on
// every control inside it. Here a program window is a window (a dialog when it has a dialog's
// border), which Qt reports active when it is, and a plain frame is a grouping of the controls in
// it; a SpokenLine is a notification.
//
// Entry fields: Qt 6.4 tells a screen reader that each character of a line edit's text is a run of
// text attributes that ends where it starts, and Orca, which reads a line run by run, then drops
// its last character ("ab" for "abc", nothing for "0"). An entry field here has an interface of its
// own, which reads and edits the field as Qt's does and gives its text as one run. Every other
// control keeps the interface Qt gives it.
//
// Speaking: Qt 6.8 has an announcement event, which its bridges pass on as the platform's own
// announcement (AT-SPI's object:announcement, which Orca speaks whatever has the focus); Say() sends
// that. Qt 6.4 has none. There a screen reader speaks a notification when it is shown, whatever has
// the focus (Orca does, for object:state-changed:showing), so Say() shows the line afresh with the
// new text as its name. The line is a pixel in the window's corner that draws nothing and lets the
// mouse through; it is not in the focus chain. On Windows, Qt 6.4's UI Automation bridge raises
// nothing when a widget is shown, but turns a value change that carries a text into a UI Automation
// notification, which Windows screen readers speak: there Say() sends that as well (elsewhere it
// would only be refused: AT-SPI passes a value change on for a control with a value, which the line
// is not). Changing the description or name of the focused control is no way to speak: Qt 6.4
// sends the control itself instead of the new text with that event, and Orca 43 speaks nothing.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace nebokal::platform {

// Gives our windows, panels and spoken lines their roles (see above); called once, by the
// application object.
void InstallAccessibleRoles();

// A line of a window that a screen reader speaks. It is hidden until it says something (with Qt 6.8,
// always), and again whenever its window hides, so that showing the window again does not repeat
// it.
class SpokenLine : public QWidget {
    Q_OBJECT

  public:
    // `text`: the line's text (its accessible name) until it first speaks.
    SpokenLine(const QString& text, QWidget* window);

    // The line of `window`, made where it has none yet (with the window's title as its text).
    static SpokenLine* Of(QWidget* window);

    // Speaks `text` now, and keeps it as the line's text.
    void Say(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nebokal::platform
