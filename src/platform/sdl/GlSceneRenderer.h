#pragma once
// GlSceneRenderer: draws a frame's 3D DrawList. One instanced draw per batch (per-instance
// world matrix and colour as vertex attributes from one buffer uploaded per frame), meshes
// uploaded once and cached by Mesh::id() + version(), one directional light with hemisphere
// ambient, optional linear fog, then the blob shadows and the particle billboards, each of
// those as one draw.
//
// Colour handling: instance and light colours are authored as display (sRGB) colours; the
// shader lights in linear space and encodes back, so lighting falls off the way the eye
// expects without needing an sRGB framebuffer (which GLES 3.0 windows may not offer).
#include "platform/sdl/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/GlProgram.h"

namespace eng {

class GlSceneRenderer {
public:
    GlSceneRenderer() = default;
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Compiles the shaders and makes the buffers; false (logged) when the driver refuses.
    bool init();
    // Clears the bound framebuffer with the camera's colour and draws the list into it.
    void draw(const DrawList& list, int width, int height);
    // Releases GPU meshes whose Mesh has gone.
    void sweep();
    std::size_t cachedMeshes() const { return meshes_.size(); }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint32_t version = 0;
        std::weak_ptr<Mesh> source;
    };
    struct EffectVertex {
        Vec3 position;
        Vec2 uv;  // -1..1 across the quad
        Vec4 color;
    };
    GpuMesh* meshFor(const MeshPtr& mesh);
    void upload(GpuMesh& g, const Mesh& mesh);
    void setLighting(const DrawList& list);
    void drawBatch(const DrawBatch& batch);
    void drawEffects(const std::vector<EffectVertex>& vertices, float inner);
    void buildShadows(const DrawList& list);
    void buildBillboards(const DrawList& list);
    void release();

    GlProgram lit_;
    GlProgram effect_;
    struct {
        GLint viewProjection = -1, cameraPos = -1, lightDir = -1, lightColor = -1, sky = -1, ground = -1,
              fogColor = -1, fog = -1, unlit = -1, smoothness = -1;
    } litU_;
    struct {
        GLint viewProjection = -1, inner = -1;
    } effectU_;
    GLuint instanceVbo_ = 0;
    std::size_t instanceBytes_ = 0;
    GLuint effectVao_ = 0, effectVbo_ = 0;
    std::size_t effectBytes_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::vector<float> interleaved_;
    std::vector<EffectVertex> effectVerts_;
    std::vector<std::uint32_t> order_;
};

}  // namespace eng
