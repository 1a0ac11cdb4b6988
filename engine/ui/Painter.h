#pragma once
// Gathers one UI frame's quads into batches: consecutive quads of one texture under one clip
// and one stencil state share a mesh, drawn by one renderer on layer "UI" at the batch's sorting
// order. Batch nodes, meshes and their arrays are kept from frame to frame, so a steady UI
// allocates nothing.
#include <map>
#include <vector>

#include "base/Maths.h"
#include "graphics/Material.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/Mesh.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Texture.h"
#include "scene/Node.h"
#include "ui/Context.h"

namespace UI {

class QV_HIDDEN Painter {
public:
    Painter();
    ~Painter();
    void Begin(Context& context);
    // A quad: corners in stage UI units (y down) in the order bottom left, top left, top right,
    // bottom right, with their texture coordinates.
    void Quad(Context& context, Engine::Texture* texture, const Engine::Vector2 corners[4],
              const Engine::Vector2 uvs[4], const Engine::Color& color);
    // The next order for something drawn apart (a model); later quads start a new batch.
    int TakeOrder(Context& context);
    void End();
    // Draw batches used in the last frame.
    int batchCount() const { return used_; }
    // Drops every batch node (the scene was cleared).
    void Reset();
    // The material quads of the texture draw with, made once.
    Engine::Material* MaterialFor(Engine::Texture* texture);

private:
    // The stencil state of a batch, from the masks around it (see Context).
    struct Stencil {
        int ref = 0, comp = 8, op = 0, readMask = 255, writeMask = 255, colorMask = 15;
        bool operator==(const Stencil& o) const {
            return ref == o.ref && comp == o.comp && op == o.op && readMask == o.readMask &&
                   writeMask == o.writeMask && colorMask == o.colorMask;
        }
        bool masked() const { return !(*this == Stencil()); }
    };
    static Stencil StencilOf(const Context& context);
    struct Batch {
        Engine::Ref<Engine::Node> node;
        Engine::Ref<Engine::Mesh> mesh;
        Engine::Ref<Engine::MeshRenderer> renderer;
        Engine::Ref<Engine::MaterialPropertyBlock> block;
        Engine::Ref<Engine::Texture> texture;
        bool clipped = false;
        Rect clip;
        Stencil stencil;
        int order = 0;
        std::vector<Engine::Vector3> vertices;
        std::vector<Engine::Vector2> uv;
        std::vector<Engine::Color> colors;
        std::vector<int> triangles;
        // What the mesh holds: an unchanged batch is not uploaded again.
        std::vector<Engine::Vector3> shownVertices;
        std::vector<Engine::Vector2> shownUv;
        std::vector<Engine::Color> shownColors;
        std::vector<int> shownTriangles;
        // What the renderer holds, so that unchanged values are not set again.
        Engine::Material* shownMaterial = nullptr;
        bool shownClipped = false;
        Rect shownClip;
        Stencil shownStencil;
    };
    Batch& Open(Context& context, Engine::Texture* texture);
    void Show(Batch& b);
    std::vector<Batch> batches_;
    std::map<int, Engine::Ref<Engine::Material>> materials_;
    int used_ = 0;
    bool broken_ = true;
};

}  // namespace UI
