/*
 * Flattens a frame's UI list into one mesh and draws it with as few buffer uploads as one vertex
 * and one index stream allow. Initialisation must succeed first, because it builds the shader and
 * records the vertex layout that drawing relies on. Each draw rebuilds the mesh on the CPU,
 * refills both buffers, then walks the batches, switching scissor and texture between them.
 * Blending and scissoring are off again when a pass that drew something ends.
 */
#include "platform/sdl/GlUiRenderer.h"

#include <cmath>
#include <cstddef>

#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace eng {
namespace {

// The attribute locations must match the indices that init() enables.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour; the straight vertex colour is premultiplied here. The
// small negative mip bias keeps glyphs drawn below their baked size crisp.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = texture(uTexture, vUv, -0.35) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// With a buffer bound, GL takes these pointer arguments as byte offsets into it.
void* offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

// Names still zero after a missing or failed init() are skipped; the others need the GL context to
// be current.
GlUiRenderer::~GlUiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool GlUiRenderer::init(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    if (!program_.build("ui", kUiVertex, kUiFragment)) return false;
    projection_ = program_.uniform("uProjection");
    program_.use();
    // Sampler uniforms take a texture unit, here the one draw() activates, and glUniform1i writes
    // to the program in use.
    glUniform1i(program_.uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so it must be bound first; draw() then gets the index
    // buffer back by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlUiRenderer::draw(const UiDrawList& list, int width, int height, std::vector<DrawnText>* drawn) {
    drawCalls_ = 0;
    mesh_.clear();
    for (const UiDrawItem& item : list.items) {
        if (item.kind == UiDrawItem::Kind::Quad) {
            if (item.index < list.quads.size()) UiGeometry::appendQuad(list.quads[item.index], mesh_);
            continue;
        }
        if (item.index >= list.texts.size() || !font_) continue;
        const UiTextRun& run = list.texts[item.index];
        // Marks where this run's vertices begin, so the bounds are measured from its own glyphs
        // and not from earlier items.
        const std::size_t first = mesh_.vertices.size();
        font_->appendText(run, mesh_);
        DrawnText t;
        if (drawn &&
            ScreenshotSidecar::textBounds(run, mesh_, first, mesh_.vertices.size(), width, height, t))
            drawn->push_back(std::move(t));
    }
    // Leaves before any GL state is touched; the draw call count stays zero.
    if (mesh_.indices.empty()) return;

    glBindVertexArray(vao_);
    const std::size_t vBytes = mesh_.vertices.size() * sizeof(UiVertex);
    const std::size_t iBytes = mesh_.indices.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Growing by half spares frequent resizing: needing 1000 bytes reserves 1500, and a later 1400
    // fits without growth.
    if (vBytes > vboBytes_) vboBytes_ = vBytes * 3 / 2;
    // Passing null gives the buffer fresh storage, so the driver need not wait for draws still
    // reading the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), mesh_.vertices.data());
    if (iBytes > iboBytes_) iboBytes_ = iBytes * 3 / 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes), mesh_.indices.data());

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is one because the shader's output is already multiplied by alpha; using
    // source alpha would darken edges twice.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    // The matrix below is column-major and maps x to 2x / w - 1: at width 800, x = 0 gives -1, 400
    // gives 0 and 800 gives 1.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Orthographic over (0, 0)-(w, h), origin bottom-left like the draw list.
    const float proj[16] = {2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(projection_, 1, GL_FALSE, proj);
    glActiveTexture(GL_TEXTURE0);
    bool scissor = false;
    for (const UiMeshBatch& b : mesh_.batches) {
        if (b.indexCount == 0) continue;
        if (b.clipped) {
            // Edges round outwards so partly covered pixels survive: x = 10.4 with width 5.2
            // becomes 10 to 16, a scissor 6 wide.
            const int x0 = static_cast<int>(std::floor(b.clipRect.x));
            const int y0 = static_cast<int>(std::floor(b.clipRect.y));
            const int x1 = static_cast<int>(std::ceil(b.clipRect.x + b.clipRect.width));
            const int y1 = static_cast<int>(std::ceil(b.clipRect.y + b.clipRect.height));
            // Skips clips with no area, which also keeps negative sizes, a GL error, away from
            // glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        // The lookup may upload and bind a texture itself, so the result is bound afterwards, on
        // unit 0.
        glBindTexture(GL_TEXTURE_2D, textures_.get(b.texture));
        // The start is counted in indices and GL wants bytes: index 6 lies at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       offset(b.indexStart * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    // A scissor left on would also clip later clears and draws.
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
