// The program's message boxes: the plain one the windows use, and the error report.
//
// Both are application-modal, owned by the window that was active when they opened (so they stay
// above it and are not minimised apart from it), centred on the screen frame and all, and titled
// with the application title, with a single "OK" button. A box is sized so that the title is not
// cut, and never beyond the screen's available area: a single carriage return (13) in a text
// stands for a line break, a line longer than the room wraps at a word boundary, and a text taller
// than the room scrolls. The plain box has no icon; the error report shows the stop icon and
// applies the full stop rule of ErrorReportText.
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>
#include <initializer_list>

class QLabel;
class QPushButton;

namespace nebokal::platform {

// The caption of a box's one button.
inline const QString kOkCaption = QStringLiteral("OK");

class MessageBox : public QDialog {
    Q_OBJECT

  public:
    enum class Icon { kNone, kStop };

    // `owner`: the window the box belongs to, or none.
    MessageBox(const QString& text, Icon icon, QWidget* owner);

    QString text() const;  // as shown, with line breaks
    Icon icon() const { return icon_; }
    QPushButton* okButton() const { return ok_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Icon icon_;
    QLabel* text_;
    QPushButton* ok_;
};

// Joins the lines of a message with single carriage returns.
QString MessageLines(std::initializer_list<const char16_t*> lines);

// Shows text and waits until the user presses "OK".
void ShowMessage(const QString& text);

// Shows the error report for a failure no window handled, and waits for "OK".
void ShowErrorReport(const QString& message);

// The report's text: a full stop is appended when the message is not empty and its last
// character comes after '.' in character order.
//   "Floating point overflow" -> "Floating point overflow."
//   "Gotovo!" -> "Gotovo!"      "" -> ""
QString ErrorReportText(const QString& message);

}  // namespace nebokal::platform
