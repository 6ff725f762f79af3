/*
 * Records immediate-mode drawing as commands in one static state shared by all the methods.
 * beginFrame empties the list and resets cursor and colour, drawing calls then append commands and
 * move the cursor down, and endFrame only closes the gate. The finished commands therefore stay
 * readable until the next beginFrame.
 */
#include "platform/ui/Gui.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/ui/TextMetrics.h"

namespace eng {
namespace {

struct GuiState {
    bool inFrame = false;
    bool warned = false;
    Vec2 screen{0.0f};
    float cursorY = 0.0f;
    Vec4 color{1.0f};
    std::vector<GuiCommand> commands;
    // The strings of earlier frames' commands, kept for their memory: a steady overlay draws
    // its lines without allocating.
    std::vector<std::string> spare;
};

GuiState& state() {
    static GuiState s;
    return s;
}

const GuiStyle& defaultStyle() {
    static const GuiStyle s{};
    return s;
}

void add(GuiCommand::Kind kind, std::string_view text, const GuiStyle& style) {
    GuiState& s = state();
    if (!s.inFrame) {
        // The flag is not reset by beginFrame, so the warning appears once per run.
        if (!s.warned) Log::warn("Gui drawing outside the GUI pass is ignored (call it from onGui)");
        s.warned = true;
        return;
    }
    Vec2 size = TextMetrics::measure(text, style.fontSize);
    // Text measuring 100 x 16 with padding 4 on all sides gives a 108 x 24 box, and the next
    // element starts 24 pixels lower.
    float w = size.x + style.padding.left + style.padding.right;
    float h = size.y + style.padding.top + style.padding.bottom;
    // Stretching can only widen: text broader than the screen keeps its own width.
    if (style.stretchWidth) w = std::max(w, s.screen.x);
    GuiCommand& c = s.commands.emplace_back();
    if (!s.spare.empty()) {
        c.text = std::move(s.spare.back());
        s.spare.pop_back();
    }
    c.kind = kind;
    c.text.assign(text);
    c.rect = Rect{0.0f, s.cursorY, w, h};
    // The colour is fixed at call time, so a later setColor leaves earlier commands alone.
    c.color = style.hasTextColor ? style.textColor : s.color;
    c.style = style;
    s.cursorY += h;
}

}  // namespace

void Gui::beginFrame(Vec2 screenSize) {
    GuiState& s = state();
    s.inFrame = true;
    s.screen = screenSize;
    s.cursorY = 0.0f;
    s.color = Vec4(1.0f);
    for (GuiCommand& c : s.commands)
        s.spare.push_back(std::move(c.text));
    s.commands.clear();
}

void Gui::endFrame() {
    state().inFrame = false;
}
bool Gui::inFrame() {
    return state().inFrame;
}

void Gui::label(std::string_view text) {
    add(GuiCommand::Kind::Label, text, defaultStyle());
}
void Gui::label(std::string_view text, const GuiStyle& style) {
    add(GuiCommand::Kind::Label, text, style);
}
void Gui::textArea(std::string_view text) {
    add(GuiCommand::Kind::TextArea, text, defaultStyle());
}
void Gui::textArea(std::string_view text, const GuiStyle& style) {
    add(GuiCommand::Kind::TextArea, text, style);
}

void Gui::space(float pixels) {
    GuiState& s = state();
    // Outside a frame a gap is dropped silently, without the warning that text gets.
    if (!s.inFrame) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Space;
    c.rect = Rect{0.0f, s.cursorY, 0.0f, pixels};
    s.commands.push_back(std::move(c));
    s.cursorY += pixels;
}

void Gui::setColor(const Vec4& c) {
    state().color = c;
}
Vec4 Gui::color() {
    return state().color;
}

// Returns the live list: further drawing may reallocate it, so element references must not be held
// across calls.
const std::vector<GuiCommand>& Gui::commands() {
    return state().commands;
}

}  // namespace eng
