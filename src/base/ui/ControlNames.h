// How the forms name and find their controls: a control keeps its system
// name as its object name, with its index in brackets when it belongs to a
// control array ("txt(0)", "cmdAceptar"). Names match without regard to case.
// Positions and sizes of the system are twips, 15 to a pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "base/clsGesMsgSencillo.h"

class QColor;
class QFont;
class QLabel;
class QLineEdit;
class QWidget;

namespace baseui {

inline constexpr int TwipsPerPixel = 15;
inline int twips(int pixels) { return pixels * TwipsPerPixel; }
// The nearest pixel, halves away from zero.
int pixels(std::int32_t twips);
// A control's position and size given in twips.
void setTwipsGeometry(QWidget* control, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
// A plain area painted in one back colour.
void setBackColour(QWidget* area, const QColor& colour);

// "name(index)", or the name alone for an index below 0.
QString controlObjectName(const std::string& name, std::int32_t index = -1);

struct ControlId {
    std::string name;
    std::int32_t index = -1;  // -1: not in a control array
};
// The system name and index a control's object name carries.
ControlId controlId(const QWidget* control);

// The controls of a window: its named descendants in creation order (the
// inner parts of composite controls have no name and are not counted).
std::vector<QWidget*> windowControls(const QWidget* window);
// The control of that name and index (index below 0: a control that is not
// in an array); null when the window has none.
QWidget* findControl(const QWidget* window, const std::string& name, std::int32_t index = -1);

// The control's own enabled flag, not the one its container imposes: what a
// save of the window's state notes and a restore gives back.
bool ownEnabled(const QWidget* control);

// The failures of a control access: the window has no such control (340),
// or the control has no such property (438).
[[noreturn]] void raiseMissingControl(const std::string& name, std::int32_t index);
[[noreturn]] void raiseNoSuchProperty();

// The caption of a label, button, group box or check box; false when the
// control has no caption.
bool setCaption(QWidget* control, const QString& text);
// A caption as it reads: the access-key marks dropped, "&&" kept as "&".
QString plainCaption(const QString& caption);

// A new control of the form: its system name and index as object name, its
// place and size in twips.
template <class Control>
Control* placedControl(QWidget* parent, const char* name, int index, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(controlObjectName(name, index));
    setTwipsGeometry(control, left, top, width, height);
    return control;
}

// Puts a window in the middle of the screen it is on (the primary screen
// before it has one), as the forms that are centred on the screen start.
void centreOnScreen(QWidget* window);

// The forms' Arial at the given size, with the metric-compatible faces and
// a condensed face as fallbacks where Arial is not installed.
QFont formFont(double points, bool bold = false);
// Shrinks the label's font in quarter points, down to `minimumPoints`, until
// its text fits the label (wrapped when the label wraps): Basque captions and
// fonts wider than the forms were drawn for must not be cut.
void fitLabelText(QLabel* label, double minimumPoints = 6.5);
// The width at which the entry box shows the text whole, the cursor after it:
// the text, the overhang its font's glyphs may have, and the box's frame and
// margins. A box any narrower scrolls the text's start or end out of sight.
int entryWidthFor(const QLineEdit& box, const QString& text);

// The captions of a Qt window for clsGesMsgSencillo.
class WidgetCaptions : public CaptionTarget {
public:
    explicit WidgetCaptions(QWidget* window) : m_window(window) {}
    void setWindowCaption(const std::string& text) override;
    bool setControlCaption(const std::string& name, std::int32_t index, const std::string& text) override;

private:
    QWidget* m_window;
};

}  // namespace baseui
