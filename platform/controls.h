// The controls our windows need beyond plain Qt ones: an edit field that reports every typed
// character, a radio group with an item index, and a label that sizes itself to its text.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace nebokal::platform {

// Reports each typed character through keyPress before its own handling; nothing is swallowed.
// Enter and Return arrive as the carriage return (13).
class Edit : public QLineEdit {
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;

  signals:
    void keyPress(QChar key);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A group of radio buttons whose item index is the position of the checked one among its
// radio-button children, in the order they were created; -1 when none is checked.
class RadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    using QGroupBox::QGroupBox;

    int itemIndex() const;
    void setItemIndex(int index);
};

// A label that sizes itself to its text and keeps that text as its accessible name, so a screen
// reader reads the value it shows.
//
// A label can be given a room: the width up to the next control on its line. A value wider than
// its room (a result such as -1.18973E+4932 beside a unit name) is drawn in a horizontally
// condensed font, so that every digit stays visible and nothing runs under its neighbour; a value
// that fits is drawn in the label's own font.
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

  private:
    int room_ = 0;  // 0: no limit
    bool condensed_ = false;
};

}  // namespace nebokal::platform
