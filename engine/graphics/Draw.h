#pragma once
// Drawing one mesh with one material: the single place that binds programs, values and state
// for cameras, command buffers and blits alike.
#include <string>

#include "base/Maths.h"
#include "graphics/PropertySet.h"

namespace Engine {
class Mesh;
class Material;
class Shader;
}  // namespace Engine

namespace qv {

struct View {
    Engine::Matrix4x4 view, projection, viewProjection;
    Engine::Vector3 cameraPosition;
    int width = 1, height = 1;
};

// The object-to-world matrix by columns and the colour an instance draws with.
struct Instance {
    float matrix[16];
    float color[4];
};

struct DrawRequest {
    Engine::Mesh* mesh = nullptr;
    int submesh = 0;
    Engine::Material* material = nullptr;
    int pass = -1;  // every pass
    const PropertySet* block = nullptr;
    const Instance* instances = nullptr;
    int count = 1;
    // Full-screen passes neither cull nor test depth.
    bool fullscreen = false;
    // Draw with this shader's sub-shader whose tag matches the material's; no match, no draw.
    Engine::Shader* replacement = nullptr;
    std::string replacementTag;
};

// Draws nothing for a dead mesh, material or shader.
void Draw(const View& view, const DrawRequest& request);
// The colour an instance of the material would take from "_Color".
void InstanceColor(const Engine::Material* material, const PropertySet* block, float out[4]);
Instance MakeInstance(const Engine::Matrix4x4& m, const Engine::Material* material,
                      const PropertySet* block);

}  // namespace qv
