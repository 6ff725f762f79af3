#pragma once
// GlUiRenderer: the 2D pass. Every item of the frame's UiDrawList, in order, becomes
// triangles of one UiMesh (sprites through UiGeometry, glyphs through the ui module's Font),
// uploaded once and drawn batch by batch with one "texture × colour" shader, a scissor for
// clipped batches, and premultiplied-alpha blending (textures are premultiplied on upload).
#include "platform/sdl/GlApi.h"

#include <memory>
#include <vector>

#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlTextureCache.h"
#include "platform/sdl/ScreenshotSidecar.h"
#include "platform/ui/UiGeometry.h"

namespace eng {

class Font;
struct UiDrawList;

class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool init(std::shared_ptr<Font> font);
    // Draws over whatever the bound framebuffer holds. When `drawn` is given, every text that
    // ended up on screen is appended to it (screenshot frames).
    void draw(const UiDrawList& list, int width, int height, std::vector<DrawnText>* drawn = nullptr);
    GlTextureCache& textures() { return textures_; }
    int lastDrawCalls() const { return drawCalls_; }

private:
    GlProgram program_;
    GLint projection_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboBytes_ = 0, iboBytes_ = 0;
    std::shared_ptr<Font> font_;
    GlTextureCache textures_;
    UiMesh mesh_;
    int drawCalls_ = 0;
};

}  // namespace eng
