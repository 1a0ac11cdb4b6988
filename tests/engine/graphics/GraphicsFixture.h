/*
 * Gives each graphics test an empty world, a known shading state and short helpers to build a
 * scene and read it back. A test makes meshes, materials, renderers and a camera, runs Frame, then
 * compares Pixel with the named colours through a tolerant equality. The world, the level of
 * detail limit and the keywords are shared between tests, so SetUp and TearDown put them back. A
 * derived fixture that overrides SetUp must call this one before it adds nodes, or the clear would
 * remove them.
 */
#pragma once
// A clean scene and shading state per test, and the few objects every picture needs: quads,
// materials of one colour, and a camera at the origin looking along +z at 320x180.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/Material.h"
#include "graphics/Mesh.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Shader.h"
#include "scene/Node.h"
#include "scene/Transform.h"
#include "scene/World.h"

namespace qvtest {

struct Rgba {
    int r, g, b, a;
};

class GraphicsFixture : public testing::Test {
protected:
    void SetUp() override {
        Engine::World::Get().Clear();
        // A test may leave a global limit behind, such as 50; -1 lifts it again.
        Engine::Shader::globalMaximumLOD(-1);
        ASSERT_EQ(Engine::Graphics::screenWidth(), 320);
    }
    void TearDown() override {
        Engine::World::Get().Clear();
        // Keywords switched on by a test or by a command buffer it ran would pick other variants
        // in the next test.
        auto keywords = Engine::Shader::globalKeywords();
        for (auto& k : keywords) Engine::Shader::DisableKeyword(k);
    }

    // A square of side `size` in the xy plane, wound to face a camera looking along +z.
    static Engine::Ref<Engine::Mesh> Quad(float size = 1) {
        Engine::Ref<Engine::Mesh> m(new Engine::Mesh());
        float h = size / 2;
        m->vertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
        m->uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Both triangles share the diagonal 0-2 and run clockwise as the camera sees them.
        m->triangles({0, 1, 2, 0, 2, 3});
        return m;
    }

    static Engine::Ref<Engine::Material> Solid(const Engine::Color& c,
                                               const char* shader = "QV/Unlit/Color") {
        Engine::Ref<Engine::Material> m(new Engine::Material(Engine::Shader::Find(shader)));
        m->color(c);
        return m;
    }

    static Engine::Node* Renderer(Engine::Mesh* mesh, Engine::Material* mat,
                                  const Engine::Vector3& at, int layer = 0) {
        auto* n = new Engine::Node("quad");
        n->layer(layer);
        n->transform()->position(at);
        n->AddComponent<Engine::MeshFilter>()->sharedMesh(mesh);
        n->AddComponent<Engine::MeshRenderer>()->sharedMaterial(mat);
        return n;
    }

    static Engine::Camera* MakeCamera(const Engine::Color& background = {0, 0, 0, 1}) {
        auto* n = new Engine::Node("camera");
        auto* c = n->AddComponent<Engine::Camera>();
        c->clearFlags(Engine::CameraClearFlags::SolidColor);
        c->backgroundColor(background);
        return c;
    }

    // A null target reads the screen; y counts up from the bottom.
    static Rgba Pixel(Engine::RenderTexture* target, int x, int y) {
        auto px = Engine::Graphics::ReadPixels(target, x, y, 1, 1);
        return {px[0], px[1], px[2], px[3]};
    }

    static void Frame() { Engine::World::Get().Frame(1.f / 60); }
};

inline bool operator==(const Rgba& a, const Rgba& b) {
    // Two steps of slack per channel absorb rounding: 127 matches 128, but 125 does not.
    auto near = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255},
    kGreen{0, 255, 0, 255};

}  // namespace qvtest
