/*
 * Draws one DrawList with two shader programs: a lit one for instanced meshes and an effect one
 * for soft round quads. init must succeed before draw, as it links the programs and creates the
 * shared buffers. draw clears, uploads the instances to one buffer, sets the lighting, then draws
 * opaque batches, blob shadows, transparent batches and billboards in that order. Meshes are
 * uploaded when a batch first needs them and cached by id in meshes_, from which sweep removes
 * those whose source is gone.
 */
#include "platform/sdl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/Log.h"

namespace eng {
namespace {

// drawBatch uses this size as the stride and steps through the matrix one vec4 at a time, so
// padding would shift the attributes.
static_assert(sizeof(InstanceData) == 80, "instance attributes assume a packed mat4 + vec4");

// These must match the layout locations in the shaders; a mat4 takes four of them, so kWorld
// covers 3 to 6 and the colour comes at 7.
constexpr GLuint kPosition = 0, kNormal = 1, kWorld = 3, kColor = 7;

// Vertex and fragment code shared by every lit surface. Kept inside the common subset of
// GLSL 3.30 and GLSL ES 3.00.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vAlbedo;  // the instance's colour in linear light: the same at every fragment
out float vAlpha;
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec4 p = world * vec4(aPosition, 1.0);
    // Inverse-transpose of the 3x3 part without an inverse: the cofactor columns. Right for
    // squashed and stretched characters; the sign keeps mirrored objects lit from outside.
    vec3 c0 = world[0].xyz, c1 = world[1].xyz, c2 = world[2].xyz;
    vec3 x = cross(c1, c2);
    vNormal = (x * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z) * sign(dot(c0, x));
    vWorld = p.xyz;
    vAlbedo = toLinear(aColor.rgb);
    vAlpha = aColor.a;
    gl_Position = uViewProjection * p;
}
)";

// Lights in linear space and converts at the end. A surface side-on to the light (ndl 0) still
// gets 0.25 diffuse, since wrap is 0.5 and is squared, while the highlight fades in between ndl 0
// and 0.25. In shoulder, 0.7 stays 0.7 and 1.0 becomes 0.7 + 0.3 / 2 = 0.85, so bright values
// approach 1 gradually. uFog holds the start distance, one over the fog's length and an on switch.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vAlbedo;
in float vAlpha;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform float uUnlit;
uniform float uSmoothness;
out vec4 oColor;

vec3 toDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
// Leaves everything below the knee alone and rolls brighter values off towards 1, so a
// sunlit bright colour keeps its hue instead of clipping to flat white.
vec3 shoulder(vec3 c) {
    const float knee = 0.7;
    vec3 over = max(c - knee, vec3(0.0));
    return min(c, vec3(knee)) + over / (vec3(1.0) + over / (1.0 - knee));
}

void main() {
    vec3 albedo = vAlbedo;
    vec3 toCamera = uCameraPos - vWorld;
    float dist = length(toCamera);
    vec3 color;
    if (uUnlit > 0.5) {
        color = albedo;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = toCamera / max(dist, 1e-4);
        vec3 l = -uLightDir;
        float ndl = dot(n, l);
        // Half-Lambert, squared: the shadow side still reads as a rounded shape, which is
        // what gives the soft, toy-like look.
        float wrap = ndl * 0.5 + 0.5;
        float diffuse = wrap * wrap;
        float up = n.y * 0.5 + 0.5;
        vec3 ambient = mix(uGround, uSky, up);
        vec3 h = normalize(l + v);
        float gloss = mix(12.0, 96.0, uSmoothness);
        float highlight = pow(max(dot(n, h), 0.0), gloss) * uSmoothness * 0.6 * clamp(ndl * 4.0, 0.0, 1.0);
        float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
        float rim = edge * edge * edge * 0.35 * up;
        color = albedo * (ambient + uLightColor * diffuse) + uLightColor * highlight + uSky * rim;
    }
    if (uFog.z > 0.5) color = mix(color, uFogColor, clamp((dist - uFog.x) * uFog.y, 0.0, 1.0));
    oColor = vec4(toDisplay(shoulder(color)), vAlpha);
}
)";

// Blob shadows and particles: soft round quads with a straight-alpha colour.
constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uv runs from -1 to 1 across the quad, so r is 1 at the middle of each side and the corners are
// discarded. With uInner 0.15 the alpha is full up to r 0.15, half at 0.575 and zero at 1. The
// colour skips the linear conversion and is written as given.
constexpr const char* kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform float uInner;
out vec4 oColor;
void main() {
    float r = length(vUv);
    float a = 1.0 - smoothstep(uInner, 1.0, r);
    if (a <= 0.0) discard;
    oColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Same 2.2 curve as the shader's toLinear, so light and surface colours multiply in one space; the
// clamp keeps pow from returning NaN for negative input.
Vec3 toLinear(const Vec3& c) {
    return Vec3(std::pow(std::max(c.x, 0.0f), 2.2f), std::pow(std::max(c.y, 0.0f), 2.2f),
                std::pow(std::max(c.z, 0.0f), 2.2f));
}

void* offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
    release();
}

// Needs the GL context current. The names are zeroed and the map emptied so that a second call
// deletes nothing twice; the two programs are freed by their own destructors.
void GlSceneRenderer::release() {
    for (auto& [id, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    meshes_.clear();
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (effectVbo_) glDeleteBuffers(1, &effectVbo_);
    if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
    instanceVbo_ = effectVbo_ = effectVao_ = 0;
}

bool GlSceneRenderer::init() {
    if (!lit_.build("lit", kLitVertex, kLitFragment) ||
        !effect_.build("effect", kEffectVertex, kEffectFragment))
        return false;
    // Locations belong to one linked program, so they are looked up after build and would have to
    // be again after another one.
    litU_.viewProjection = lit_.uniform("uViewProjection");
    litU_.cameraPos = lit_.uniform("uCameraPos");
    litU_.lightDir = lit_.uniform("uLightDir");
    litU_.lightColor = lit_.uniform("uLightColor");
    litU_.sky = lit_.uniform("uSky");
    litU_.ground = lit_.uniform("uGround");
    litU_.fogColor = lit_.uniform("uFogColor");
    litU_.fog = lit_.uniform("uFog");
    litU_.unlit = lit_.uniform("uUnlit");
    litU_.smoothness = lit_.uniform("uSmoothness");
    effectU_.viewProjection = effect_.uniform("uViewProjection");
    effectU_.inner = effect_.uniform("uInner");

    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &effectVbo_);
    glGenVertexArrays(1, &effectVao_);
    // The vertex array records these pointers together with the buffer bound now, so drawEffects
    // can later bind it and resize the buffer without setting them again.
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
    return true;
}

// Fills the mesh's own buffers and vertex array. Missing normals become straight up and missing
// uvs zero, so arrays shorter than positions are not read past their end.
void GlSceneRenderer::upload(GpuMesh& g, const Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    interleaved_.resize(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &interleaved_[i * 8];
        const Vec3& p = mesh.positions[i];
        const Vec3 nr = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f);
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nr.x, v[4] = nr.y, v[5] = nr.z, v[6] = uv.x, v[7] = uv.y;
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved_.size() * sizeof(float)),
                 interleaved_.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, offset(3 * sizeof(float)));
    // The index buffer binding is part of the vertex array's state, so it must be made while g.vao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    // The per-instance attributes live in the frame's instance buffer; their pointers are
    // set per batch (GL 3.3 / GLES 3.0 have no base-instance draw).
    for (GLuint a = kWorld; a <= kColor; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

GlSceneRenderer::GpuMesh* GlSceneRenderer::meshFor(const MeshPtr& mesh) {
    if (!mesh || !mesh->valid() || mesh->indices.empty()) return nullptr;
    GpuMesh& g = meshes_[mesh->id()];
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // A new entry has no source yet, so it counts as expired and is uploaded whatever its version;
    // later uploads follow a version change.
    if (g.version != mesh->version() || g.source.expired()) {
        upload(g, *mesh);
        g.version = mesh->version();
        g.source = mesh;
    }
    return &g;
}

// draw does not call this, so buffers of dead meshes stay allocated until this or release runs.
// erase returns the next iterator, which keeps the loop valid.
void GlSceneRenderer::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Leaves the lit program in use, which the drawBatch calls that follow rely on.
void GlSceneRenderer::setLighting(const DrawList& list) {
    const CameraData& cam = list.camera;
    const LightingData& l = list.lighting;
    lit_.use();
    glUniformMatrix4fv(litU_.viewProjection, 1, GL_FALSE, &cam.viewProjection[0][0]);
    glUniform3fv(litU_.cameraPos, 1, &cam.position[0]);
    Vec3 dir = glm::length(l.lightDirection) > 1e-6f ? glm::normalize(l.lightDirection) : Vec3(0, -1, 0);
    glUniform3fv(litU_.lightDir, 1, &dir[0]);
    Vec3 light = toLinear(l.lightColor) * l.lightIntensity;
    glUniform3fv(litU_.lightColor, 1, &light[0]);
    Vec3 sky = toLinear(l.ambientSky) * l.ambientIntensity;
    Vec3 ground = toLinear(l.ambientGround) * l.ambientIntensity;
    glUniform3fv(litU_.sky, 1, &sky[0]);
    glUniform3fv(litU_.ground, 1, &ground[0]);
    Vec3 fogColor = toLinear(Vec3(l.fogColor));
    glUniform3fv(litU_.fogColor, 1, &fogColor[0]);
    float span = l.fogEnd - l.fogStart;
    // Fog from 10 to 50 gives a factor of 1/40, so a point 30 away is half fogged. An empty or
    // reversed range turns fog off instead of dividing by zero.
    bool fog = l.fog && span > 1e-4f;
    glUniform3f(litU_.fog, l.fogStart, fog ? 1.0f / span : 0.0f, fog ? 1.0f : 0.0f);
}

// Draws one run of instances of one sub-mesh. The lit program must be current and the instance
// buffer filled. Batches with no mesh, material, instances or indices are skipped.
void GlSceneRenderer::drawBatch(const DrawBatch& b) {
    GpuMesh* g = meshFor(b.mesh);
    if (!g || b.instanceCount == 0 || !b.material) return;
    const SubMesh sm = b.mesh->subMesh(b.subMesh);
    if (sm.indexCount == 0 || sm.indexStart + sm.indexCount > b.mesh->indices.size()) return;
    const Material& m = *b.material;
    glUniform1f(litU_.unlit, m.unlit() ? 1.0f : 0.0f);
    glUniform1f(litU_.smoothness, m.smoothness());
    if (m.doubleSided())
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The attribute pointers start at the batch's first instance: for firstInstance 10 the matrix
    // columns lie at bytes 800, 816, 832 and 848 and the colour at 864.
    const std::size_t base = static_cast<std::size_t>(b.firstInstance) * sizeof(InstanceData);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(kWorld + col, 4, GL_FLOAT, GL_FALSE, stride, offset(base + col * sizeof(Vec4)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(base + offsetof(InstanceData, color)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                            offset(sm.indexStart * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
}

// Writes two triangles per shadow, flat in the xz plane, into effectVerts_. A radius of 1 gives a
// quad reaching 1.2 from its centre along each axis. The index order makes them face upwards.
void GlSceneRenderer::buildShadows(const DrawList& list) {
    effectVerts_.clear();
    const Vec4 c = list.lighting.blobShadowColor;
    for (const BlobShadow& s : list.blobShadows) {
        // A little larger than the body, fading from a dark core to nothing at the rim.
        float r = s.radius * 1.2f;
        Vec3 p = s.position + Vec3(0.0f, 0.02f, 0.0f);
        const EffectVertex q[4] = {{p + Vec3(-r, 0, -r), Vec2(-1, -1), c},
                                   {p + Vec3(r, 0, -r), Vec2(1, -1), c},
                                   {p + Vec3(r, 0, r), Vec2(1, 1), c},
                                   {p + Vec3(-r, 0, r), Vec2(-1, 1), c}};
        for (int i : {0, 2, 1, 0, 3, 2})
            effectVerts_.push_back(q[i]);
    }
}

// Writes a camera-facing quad per billboard into effectVerts_, replacing the shadows, which have
// been submitted by then.
void GlSceneRenderer::buildBillboards(const DrawList& list) {
    effectVerts_.clear();
    const Mat4& view = list.camera.view;
    // glm indexes by column first, so these read the first two rows of the view rotation, which
    // are the camera's right and up axes in world space.
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    const Vec3 eye = list.camera.position, fwd = list.camera.forward;
    // Far to near, so overlapping puffs blend in the right order.
    order_.resize(list.billboards.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return glm::dot(list.billboards[a].position - eye, fwd) >
               glm::dot(list.billboards[b].position - eye, fwd);
    });
    for (std::uint32_t i : order_) {
        const Billboard& bb = list.billboards[i];
        const Vec3 rx = right * (bb.size * 0.5f), uy = up * (bb.size * 0.5f);
        const EffectVertex q[4] = {{bb.position - rx - uy, Vec2(-1, -1), bb.color},
                                   {bb.position + rx - uy, Vec2(1, -1), bb.color},
                                   {bb.position + rx + uy, Vec2(1, 1), bb.color},
                                   {bb.position - rx + uy, Vec2(-1, 1), bb.color}};
        for (int k : {0, 1, 2, 0, 2, 3})
            effectVerts_.push_back(q[k]);
    }
}

// The effect program must be in use with its view-projection set.
void GlSceneRenderer::drawEffects(const std::vector<EffectVertex>& vertices, float inner) {
    if (vertices.empty()) return;
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
    const std::size_t bytes = vertices.size() * sizeof(EffectVertex);
    if (bytes > effectBytes_) {
        // Doubling leaves room to grow, so a slowly rising count does not reallocate each frame; a
        // smaller set overwrites the start of the buffer.
        effectBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glUniform1f(effectU_.inner, inner);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void GlSceneRenderer::draw(const DrawList& list, int width, int height) {
    glViewport(0, 0, width, height);
    const Vec4 clear = list.camera.clearColor;
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    // glClear respects the depth mask, so it must be on or the old depth would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.camera.valid) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const std::size_t bytes = list.instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    if (bytes > instanceBytes_) {
        // 100 instances need 8000 bytes and reserve 12000; 10 need 800 and reserve the minimum of
        // 5120.
        instanceBytes_ = std::max<std::size_t>(bytes * 3 / 2, 64 * sizeof(InstanceData));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());

    setLighting(list);
    // Opaque first (the list puts them first), then the blob shadows on the ground they
    // have just drawn, then transparent surfaces far to near without writing depth.
    std::size_t i = 0;
    for (; i < list.batches.size(); ++i) {
        const DrawBatch& b = list.batches[i];
        if (b.material && b.material->transparent()) break;
        drawBatch(b);
    }

    const Mat4& vp = list.camera.viewProjection;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1, where
    // GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque surfaces hide what follows, but blended surfaces do not
    // hide one another.
    glDepthMask(GL_FALSE);
    if (!list.blobShadows.empty()) {
        effect_.use();
        glUniformMatrix4fv(effectU_.viewProjection, 1, GL_FALSE, &vp[0][0]);
        // Pulled towards the camera in depth as well as lifted: no shimmer against the ground
        // at any distance.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        buildShadows(list);
        drawEffects(effectVerts_, 0.15f);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    if (i < list.batches.size()) {
        // The shadows may have switched programs; the values from setLighting are kept in the lit
        // program, so binding it is enough.
        lit_.use();
        for (; i < list.batches.size(); ++i)
            drawBatch(list.batches[i]);
        glDisable(GL_CULL_FACE);
    }

    if (!list.billboards.empty()) {
        effect_.use();
        glUniformMatrix4fv(effectU_.viewProjection, 1, GL_FALSE, &vp[0][0]);
        buildBillboards(list);
        drawEffects(effectVerts_, 0.55f);
    }

    // Puts back the write mask and switches off blending and depth testing, so later drawing does
    // not inherit them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace eng
