#pragma once
// Procedural meshes: the game ships no model files, so every shape is built here at start-up.
// All shapes are centred on the origin (the plane lies in x/z facing +y; round shapes stand
// along y) and come back finished (bounds computed, winding per Mesh.h).
#include <string>

#include "platform/render/Mesh.h"

namespace eng {

class MeshBuilder {
public:
    static MeshPtr box(const Vec3& size = Vec3(1.0f), std::string name = "Box");
    // Flat plane in x/z, normal +y; `subdivisions` quads per side.
    static MeshPtr plane(const Vec2& size = Vec2(10.0f), int subdivisions = 1, std::string name = "Plane");
    static MeshPtr sphere(float radius = 0.5f, int segments = 24, int rings = 16,
                          std::string name = "Sphere");
    // `height` is the full height, caps included (clamped to at least 2 × radius).
    static MeshPtr capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 16,
                           std::string name = "Capsule");
    static MeshPtr cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24,
                            std::string name = "Cylinder");
    // Base at y = −height/2, tip at +height/2.
    static MeshPtr cone(float radius = 0.5f, float height = 1.0f, int segments = 24,
                        std::string name = "Cone");
    // Box with its edges and corners rounded by `radius` (clamped to half the smallest side);
    // each face takes `segments` steps of its half of a rounded edge, so an edge's quarter
    // circle has 2 × segments sides.
    static MeshPtr roundedBox(const Vec3& size = Vec3(1.0f), float radius = 0.1f, int segments = 4,
                              std::string name = "RoundedBox");

    // Appends `part` to `into` as a new sub-mesh (one material slot per part), e.g. a
    // container made of glass, lid and contents. Call into.finish() afterwards.
    static void appendSubMesh(Mesh& into, const Mesh& part, const Mat4& transform = Mat4(1.0f));

    // Flips any triangle whose winding disagrees with its vertex normals, so generators only
    // need to get the normals right.
    static void orientToNormals(Mesh& mesh);
};

}  // namespace eng
