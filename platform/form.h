// A window of the program: created once, shown and hidden any number of times.
//
// Show makes the window visible, raises and activates it; a window that is already visible is only
// brought to the front, never copied, and a minimised one comes back restored. Close hides it,
// except for the main window, whose closing (by its own button or the title bar) ends the
// program. Hiding keeps the native window, so a window shown again comes back where the user left
// it, at its size. Return and Enter press the focused push button, or else the form's default
// button if it names one. Fonts are given as a character height in pixels; a coloured text keeps
// its colour only where it is readable on its background (see ReadableColor), chosen again when
// the desktop's palette changes.
//
// The keyboard reaches what the mouse does without a change to the Tab order: F6 takes the focus
// to the window's first value (a ValueLabel, in reading order), where the arrow keys move between
// the values, and F6 again takes it back to the control it came from; Shift+F10 opens the focused
// control's context menu, as the Menu key does. A window opened from one where the keyboard has
// moved the focus shows the focus mark (focus_mark.h) from the start.
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class QPushButton;
class QScreen;

namespace nebokal::platform {

inline const QColor kNavy{0x00, 0x00, 0x80};

// The least contrast a coloured text keeps against its background (the WCAG level for text).
inline constexpr double kLeastTextContrast = 4.5;

// The face font every window asks for.
inline constexpr const char* kFaceFamily = "MS Sans Serif";
// The face is rarely installed outside Windows. These have nearly its metrics, where the usual
// fallback is far wider and clips the labels; the first installed one stands in for it.
inline constexpr std::array<const char*, 3> kFaceStandIns{"Liberation Sans", "Arimo", "Arial"};
// Liberation Sans, which stands in for the face where it is missing, is about 4% wider.
inline constexpr int kSubstituteStretch = 96;
// Character heights in pixels: the windows' own font, the navy captions and results, and the
// program's name where it stands as a title.
inline constexpr int kWindowFontHeight = 11;
inline constexpr int kCaptionFontHeight = 13;
inline constexpr int kNameFontHeight = 16;

class Form : public QWidget {
    Q_OBJECT

  public:
    enum class Border { kSingle, kDialog };
    enum class Placement { kDefault, kScreenCenter };

    explicit Form(QWidget* parent = nullptr);

    void Show();
    void Close() { close(); }

    // Called by the form's constructor after its layout is built.
    void SetupWindow(Border border, Placement placement, QPushButton* defaultButton = nullptr);

    // Paints the window in the menu colour instead of the face colour; called before the colours
    // of its texts are set.
    void UseMenuColour();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    bool IsMainForm() const;
    // F6: to the first value, or back from the values; false when the window has no values.
    bool MoveBetweenValues();

    Placement placement_ = Placement::kDefault;
    QPushButton* defaultButton_ = nullptr;
    bool labelsSized_ = false;
    bool menuColour_ = false;
    bool recolouring_ = false;
    std::optional<QPoint> hiddenAt_;  // where the window was when it was last hidden
    QPointer<QWidget> beforeValues_;  // the control F6 left for the values
};

// The frame a top-level window has, or will have once framed: a window the window manager has not
// framed yet borrows the frame of one it has.
QMargins FrameMargins(const QWidget* window);

// Moves a top-level window so that its frame is centred in the available area of `screen`.
void CentreFrame(QWidget* window, const QScreen* screen);

// Whether the face font is missing and drawn by its stand-in.
bool FaceIsSubstituted();

// The family the controls ask for: the face, or where it is missing its first installed stand-in.
QString FaceFamily();

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);

// `wanted` where it has kLeastTextContrast against `background`; otherwise whichever of the
// palette's own text colour, black and white reads best there.
QColor ReadableColor(const QColor& wanted, const QColor& background, const QColor& paletteText);

// Sets a control's text colour, from the colour SetFont was asked for, against its background.
void ApplyTextColor(QWidget* control);

// Sets the face font of a control at a character height, optionally with a text colour, which is
// kept readable on the control's background, also when the desktop's palette changes.
void SetFont(QWidget* control, int pixelHeight, const QColor& color = QColor());

}  // namespace nebokal::platform
