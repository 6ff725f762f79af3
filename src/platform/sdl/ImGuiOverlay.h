#pragma once
// ImGuiOverlay: Dear ImGui on top of the frame. Each engine frame is one ImGui frame; the
// immediate-mode Gui record of that frame (Gui::commands()) is replayed onto ImGui's
// foreground draw list at the rectangles the engine laid out, so the engine's layout and what
// is drawn agree exactly. It takes no input: the overlay is for reading (debug values).
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace eng {

struct GuiCommand;

class ImGuiOverlay {
public:
    ImGuiOverlay() = default;
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // False (logged) when ImGui's GL backend cannot start; the game then runs without it.
    bool init(SDL_Window* window, void* glContext);
    void processEvent(const SDL_Event& event);
    // One ImGui frame with the commands drawn (rectangles in framebuffer pixels).
    void draw(const std::vector<GuiCommand>& commands);
    void shutdown();
    bool active() const { return active_; }

private:
    bool active_ = false;
    bool sdlInit_ = false;
    float bakedSize_ = 13.0f;
};

}  // namespace eng
