#pragma once
// DrawList: everything the 3D pass of one frame needs, as plain data. RenderScene fills it
// after LateUpdate; the GL backend draws it; headless runs only read its statistics.
//
// Layout for the GL backend: `instances` is one array; each batch draws instanceCount
// instances starting at firstInstance, all with one mesh sub-mesh and one material, so one
// batch = one instanced draw call. Opaque batches come first, then transparent ones (each
// sorted back to front). Matrices are world matrices; the camera block has GL view/projection.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {

struct InstanceData {
    Mat4 world{1.0f};
    Vec4 color{1.0f};  // the slot's "_Color" after property-block overrides
};

struct DrawBatch {
    MeshPtr mesh;
    int subMesh = 0;
    MaterialPtr material;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

// A camera-facing quad of `size` metres centred on `position` (particles).
struct Billboard {
    Vec3 position{0.0f};
    float size = 0.1f;
    Vec4 color{1.0f};
};

// A dark disc lying on the ground under a character.
struct BlobShadow {
    Vec3 position{0.0f};
    float radius = 0.5f;
};

struct CameraData {
    bool valid = false;  // false: no camera, the backend clears the screen and draws no 3D
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Mat4 viewProjection{1.0f};
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vec4 clearColor{0.53f, 0.74f, 0.92f, 1.0f};
};

struct LightingData {
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
    Vec3 lightColor{1.0f};
    float lightIntensity = 1.0f;
    Vec3 ambientSky{0.6f};
    Vec3 ambientGround{0.3f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    Vec4 fogColor{1.0f};
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    Vec4 blobShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
};

struct RenderStats {
    int objects = 0;    // renderers drawn (after culling)
    int instances = 0;  // (renderer, material slot) pairs drawn
    int batches = 0;    // mesh draw calls
    int drawCalls = 0;  // batches + one for billboards + one for blob shadows, when present
    int culled = 0;     // renderers outside the view
    int billboards = 0;
    int blobShadows = 0;
};

struct DrawList {
    CameraData camera;
    LightingData lighting;
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> batches;
    std::vector<Billboard> billboards;
    std::vector<BlobShadow> blobShadows;
    RenderStats stats;

    // Empties the lists but keeps their memory for the next frame.
    void clear();
};

}  // namespace eng
