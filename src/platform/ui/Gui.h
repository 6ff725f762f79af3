#pragma once
// Gui: the immediate-mode GUI that onGui hooks draw with (debug overlay, developer panels).
// Calls lay out one under another from the top-left corner of the screen (a single vertical
// layout per frame, shared by every onGui in creation order). Every call is recorded as a
// command with its final rectangle; headless runs keep the record for tests, the SDL backend
// replays it through Dear ImGui. Rectangles here use ImGui's convention: pixels from the
// TOP-left corner, y down.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"

namespace eng {

struct GuiCommand {
    enum class Kind { Label, TextArea, Space };
    Kind kind = Kind::Label;
    std::string text;
    Rect rect;  // top-left origin, y down
    Vec4 color{1.0f};
    GuiStyle style;
};

class Gui {
public:
    // The backend brackets the onGui pass with these.
    static void beginFrame(Vec2 screenSize);
    static void endFrame();
    static bool inFrame();

    static void label(std::string_view text);
    static void label(std::string_view text, const GuiStyle& style);
    // Like label, but the box takes its padding and full lines (multi-line text).
    static void textArea(std::string_view text);
    static void textArea(std::string_view text, const GuiStyle& style);
    // Vertical gap of `pixels`.
    static void space(float pixels);

    // Colour for the text drawn next (reset to white every frame).
    static void setColor(const Vec4& c);
    static Vec4 color();

    // The commands of the frame being drawn, or of the last finished frame.
    static const std::vector<GuiCommand>& commands();
};

}  // namespace eng
