// What our windows add to Qt's controls: a label that sizes itself to its text and shows a value
// to be read and copied.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QList>

namespace nebokal::platform {

// A label that sizes itself to its text and keeps that text as its accessible name, so a screen
// reader reads the value it shows.
//
// A label can be given a room: the width up to the next control on its line. A value wider than
// its room (a result such as -1.18973E+4932 beside a unit name) is drawn in a horizontally
// condensed font, so that every digit stays visible and nothing runs under its neighbour; a value
// that fits is drawn in the label's own font.
//
// A value is there to be copied: a double click selects all of it (not only the digits up to the
// separator), and the context menu offers "Kopiraj", which copies the selection, or the whole
// value when nothing is selected, and tells a screen reader "Kopirano: " and what it copied. From
// the keyboard (the Menu key, or Shift+F10 through the window) the menu opens with "Kopiraj"
// chosen, so that Enter copies.
//
// A value is no Tab stop; the keyboard reaches it through its window (F6, see Form). Once there,
// the arrow keys move the focus through the values of its box in reading order (line by line, left
// to right), Right and Down forwards and Left and Up back, round from the last to the first. The
// value with the focus shows the focus mark round it (see focus_mark.h).
class ValueLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

    // The narrowest condensing, as a percentage of the font's normal width.
    static constexpr int kNarrowestStretch = 50;

    // The space kept clear between a value and the next control.
    static constexpr int kGap = 4;

    // The room reaches from the label's left edge to kGap short of `nextLeft`.
    void SetRoomUpTo(int nextLeft);
    void SetValue(const QString& text);

    // `values` sorted as the window shows them: line by line from the top, left to right.
    static QList<ValueLabel*> InReadingOrder(QList<ValueLabel*> values);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int room_ = 0;  // 0: no limit
    bool condensed_ = false;
};

}  // namespace nebokal::platform
