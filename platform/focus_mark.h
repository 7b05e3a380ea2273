// The style our windows are drawn in: the desktop's own, with a focus mark that can be seen.
//
// The usual styles mark the focus faintly (Fusion tints a button's outline and an entry's frame a
// little blue, and puts a pale box round a radio item's text), which a low-vision keyboard user
// cannot find. Here the control that has the keyboard's focus gets a solid line one pixel wide in
// its own text colour, which reads on its face by design, with a black or a white one inside it
// for a face that a style draws in colours of its own: inside a push button, round a radio item
// (its circle and its text), round an entry; round a value (see ValueLabel), whose face is the
// palette's, the first line alone, which leaves its digits clear. Buttons and radio items show it
// once the keyboard has moved the focus in their window, or in the window it was opened from
// (CarryKeyboardFocusMark), as desktops do; an entry shows it whenever it has the focus, as its
// caret does. Nothing changes for a control without the focus.
// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace nebokal::platform {

class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT

  public:
    // The style of that key (QStyleFactory's), with the focus mark.
    explicit FocusMarkStyle(const QString& key);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Which lines a focus mark has: the text colour's and the black or white one inside it, or, round
// a text that fills its room and is drawn on the palette's own face, the text colour's alone.
enum class MarkLines { kBoth, kTextColourOnly };

// Gives `window`, about to be shown, the keyboard's focus mark from the start where `from` (the
// window it is opened from, or none) shows it, and again once `window` is active: Qt starts a
// window it activates without it. Where `from` does not show it, nothing is carried. A mouse click
// in `window` clears the mark again, as Qt does.
void CarryKeyboardFocusMark(QWidget* window, const QWidget* from);

// Draws the focus mark round `rect`, in the colour of the text `widget` draws on its face.
void DrawFocusMark(QPainter* painter, const QRect& rect, const QPalette& palette,
                   const QWidget* widget, MarkLines lines = MarkLines::kBoth);

}  // namespace nebokal::platform
