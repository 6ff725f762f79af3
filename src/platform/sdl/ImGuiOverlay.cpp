/*
 * Draws the engine's immediate GUI commands as text and panels through Dear ImGui, on top of the
 * scene. Initialisation creates the context, then the font, then the SDL and OpenGL backends, and
 * undoes what it built if a backend fails. Until it succeeds, events, drawing and shutdown do
 * nothing, so a missing overlay does not stop the program. Each draw is a complete ImGui frame,
 * from new frame to rendered data.
 */
#include "platform/sdl/ImGuiOverlay.h"

#include <SDL.h>
#include <imgui.h>

#include <filesystem>

#include "imgui_impl_opengl3.h"
#include "imgui_impl_sdl.h"
#include "platform/base/Log.h"
#include "platform/sdl/GlProgram.h"
#include "platform/ui/Font.h"
#include "platform/ui/Gui.h"

namespace eng {
namespace {

ImU32 toImColor(const Vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w));
}

}  // namespace

ImGuiOverlay::~ImGuiOverlay() {
    shutdown();
}

bool ImGuiOverlay::init(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the binary
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // The same face as the game's own text, baked large enough for the biggest debug line.
    std::error_code ec;
    // The existence check comes first because ImGui may assert on a font file it cannot open; the
    // error code overload reports trouble without throwing.
    if (std::filesystem::exists(Font::kDefaultPath, ec) &&
        io.Fonts->AddFontFromFileTTF(Font::kDefaultPath, 32.0f) != nullptr) {
        bakedSize_ = 32.0f;
    } else {
        io.Fonts->AddFontDefault();
        bakedSize_ = 13.0f;
    }
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        Log::warn("ImGui's SDL backend did not start; the debug overlay is off");
        ImGui::DestroyContext();
        return false;
    }
    sdlInit_ = true;
    // The OpenGL backend wants just the version directive, so the preamble is cut at its first
    // newline.
    std::string version = GlProgram::preamble();
    version = version.substr(0, version.find('\n'));
    if (!ImGui_ImplOpenGL3_Init(version.c_str())) {
        Log::warn("ImGui's OpenGL backend did not start; the debug overlay is off");
        // Undone in reverse order: the SDL backend keeps its state in the context and must go
        // before it.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        sdlInit_ = false;
        return false;
    }
    active_ = true;
    return true;
}

// The guard makes repeated calls harmless, including the destructor's after an explicit shutdown.
void ImGuiOverlay::shutdown() {
    if (!active_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    active_ = sdlInit_ = false;
}

void ImGuiOverlay::processEvent(const SDL_Event& event) {
    if (active_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiOverlay::draw(const std::vector<GuiCommand>& commands) {
    if (!active_) return;
    // Both backends go before ImGui::NewFrame(), which reads the display size and timing that the
    // SDL one supplies.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Engine rectangles are framebuffer pixels; ImGui works in window points.
    const ImGuiIO& io = ImGui::GetIO();
    // At a scale of 2, a rectangle at pixel 200 lands at point 100. The fallback of 1 avoids
    // dividing by zero.
    const float scale = io.DisplayFramebufferScale.x > 0.0f ? io.DisplayFramebufferScale.x : 1.0f;
    // The foreground list is rendered above ImGui windows and needs no window of its own.
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImFont* font = ImGui::GetFont();
    for (const GuiCommand& c : commands) {
        if (c.kind == GuiCommand::Kind::Space || c.text.empty()) continue;
        const ImVec2 boxMin(c.rect.x / scale, c.rect.y / scale);
        const ImVec2 boxMax((c.rect.x + c.rect.width) / scale, (c.rect.y + c.rect.height) / scale);
        const ImVec2 at((c.rect.x + c.style.padding.left) / scale, (c.rect.y + c.style.padding.top) / scale);
        const float size = c.style.fontSize / scale;
        const char* begin = c.text.c_str();
        const char* end = begin + c.text.size();
        // The shadow's alpha follows the text's, so a label at alpha 0.5 gets a shadow of 80 and
        // both fade together.
        if (c.kind == GuiCommand::Kind::TextArea) {
            // A text area reads as a panel: a soft dark box behind its padded text.
            dl->AddRectFilled(boxMin, boxMax, IM_COL32(0, 0, 0, 130), 4.0f / scale);
        } else {
            // A one-pixel drop shadow keeps a bare label readable over a bright scene.
            dl->AddText(font, size, ImVec2(at.x + 1.0f / scale, at.y + 1.0f / scale),
                        IM_COL32(0, 0, 0, static_cast<int>(160 * c.color.w)), begin, end);
        }
        // Drawn last so that it lies over its box or shadow.
        dl->AddText(font, size, at, toImColor(c.color), begin, end);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace eng
