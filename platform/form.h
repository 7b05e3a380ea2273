// A window of the program: created once, shown and hidden any number of times.
//
// Show makes the window visible, raises and activates it; a window that is already visible is only
// brought to the front, never copied. Close hides it, except for the main window, whose closing
// (by its own button or the title bar) ends the program. A form may name a default button that
// Enter presses while the window is active. Fonts are given as a character height in pixels.
#pragma once

#include <QColor>
#include <QWidget>

class QPushButton;
class QScreen;

namespace nebokal::platform {

inline const QColor kNavy{0x00, 0x00, 0x80};

// The face font every window asks for.
inline constexpr const char* kFaceFamily = "MS Sans Serif";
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

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    Placement placement_ = Placement::kDefault;
    QPushButton* defaultButton_ = nullptr;
    bool labelsSized_ = false;
};

// Moves a top-level window so that its frame is centred in the available area of `screen`.
void CentreFrame(QWidget* window, const QScreen* screen);

// Whether the face font is missing and drawn by its stand-in.
bool FaceIsSubstituted();

// Sets the face font of a control at a character height, optionally with a colour.
void SetFont(QWidget* control, int pixelHeight, const QColor& color = QColor());

}  // namespace nebokal::platform
