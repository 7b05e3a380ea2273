// Test helper: answers the message boxes an action opens, and records what each one showed.
//
// It watches for an application-modal message box while the action runs, takes a snapshot of the
// box (title, text, icon, buttons, and anything the test asks for at that moment) and presses its
// "OK" button, or Esc where asked to (and "OK" after all if Esc leaves the box open). It polls the
// event loop of the box itself, so no fixed sleep is involved.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "platform/messagebox.h"

namespace nebokal::testing {

struct SeenBox {
    QString title;
    QString text;
    platform::MessageBox::Icon icon = platform::MessageBox::Icon::kNone;
    QStringList buttons;
    QStringList snapshot;  // what the test's snapshot function returned while the box was open
    QRect geometry;
    int titleWidth = 0;        // the title's width in the title bar font
    QWidget* owner = nullptr;  // the window the box belongs to
    Qt::WindowModality modality = Qt::NonModal;
    QWindow* transientParent = nullptr;  // the native window it stays above
    bool closedByEscape = false;         // answered with Esc, it closed
};

class BoxAnswerer : public QObject {
    Q_OBJECT

  public:
    enum class Answer { kOk, kEscape };

    explicit BoxAnswerer(std::function<QStringList()> snapshot = {}, Answer answer = Answer::kOk);

    // Runs action, answering every box it opens; returns the boxes in the order they came.
    QList<SeenBox> Run(const std::function<void()>& action);

  private:
    void Poll();

    std::function<QStringList()> snapshot_;
    Answer answer_;
    QTimer timer_;
    QList<SeenBox> seen_;
};

}  // namespace nebokal::testing
