/*
 * Collects quads into batches and puts them on renderers, touching only what differs from the
 * frame before. A frame runs Begin, then Quad and TakeOrder in drawing order, then End: Quad
 * appends to the batch Open picks, and End hands the used batches to Show and puts the rest to
 * sleep. Batches are reused by position, so a frame's first batch is compared with the previous
 * frame's first. Clip, stencil state and sorting order come from the Context, which panels change
 * while they draw.
 */
#include "ui/Painter.h"

#include "graphics/MeshFilter.h"
#include "graphics/Shader.h"
#include "graphics/Texture2D.h"
#include "scene/Layers.h"
#include "scene/Transform.h"

namespace UI {
namespace {

// The ids are looked up once, on the first call. Show passes fixed indexes, 0 and 1 for the clip
// and 2 to 7 for the stencil, so this order must match it.
int Ids(int which) {
    static const int ids[] = {Engine::Shader::PropertyToID("_ClipBox"),
                              Engine::Shader::PropertyToID("_ClipOpen"),
                              Engine::Shader::PropertyToID("_Stencil"),
                              Engine::Shader::PropertyToID("_StencilComp"),
                              Engine::Shader::PropertyToID("_StencilOp"),
                              Engine::Shader::PropertyToID("_StencilReadMask"),
                              Engine::Shader::PropertyToID("_StencilWriteMask"),
                              Engine::Shader::PropertyToID("_ColorMask")};
    return ids[which];
}

bool Same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

Painter::Painter() = default;
Painter::~Painter() = default;

// Only the count returns to zero; the batches keep their nodes and arrays for Open to refill.
void Painter::Begin(Context& context) {
    context.painter = this;
    used_ = 0;
    broken_ = true;
}

Engine::Material* Painter::MaterialFor(Engine::Texture* texture) {
    if (!texture) texture = Engine::Texture2D::whiteTexture();
    auto& m = materials_[texture->GetInstanceID()];
    if (!m) {
        m = new Engine::Material(Engine::Shader::Find("QV/UI/Default"));
        m->name("UI " + texture->name());
        m->mainTexture(texture);
    }
    return m.Raw();
}

// Masks nest as bits: the one at bit s holds (s - 1) | s inside its shape. Quads inside it
// draw where the stencil holds that value (or does not, for a reversed mask); a mask's shape is
// written where the masks around it hold theirs, and erased by clearing its own bit.
Painter::Stencil Painter::StencilOf(const Context& context) {
    Stencil st;
    const int s = context.stencilRef;
    if (s <= 0) return st;
    // With s = 4, ref is 3 | 4 = 7 and outer is 1 | 2 = 3. With s = 1, outer is 0, so the shape of
    // an outermost mask is written without any condition.
    const int ref = (s - 1) | s, outer = s > 1 ? ((s / 2 - 1) | (s / 2)) : 0;
    st.ref = ref;
    switch (context.stencilMode) {
        case Context::StencilMode::Test:
            st.comp = context.reversedMask ? 6 : 3;
            st.readMask = ref;
            break;
        // Only the outer bits are compared, as this mask's own bit is not set yet. A colorMask of
        // 0 keeps the shape itself off the screen.
        case Context::StencilMode::Write:
            st.comp = 3;
            st.readMask = outer;
            st.op = 2;
            st.colorMask = 0;
            break;
        case Context::StencilMode::Erase:
            st.comp = 3;
            st.readMask = ref;
            st.op = 1;
            // Limits the clearing to bit s: with s = 4 a stencil of 7 goes back to 3, and the
            // masks around stay in force.
            st.writeMask = s;
            st.colorMask = 0;
            break;
    }
    return st;
}

Painter::Batch& Painter::Open(Context& context, Engine::Texture* texture) {
    const Stencil stencil = StencilOf(context);
    // Only the last batch may take the quad; joining an earlier one would put it beneath whatever
    // was drawn in between.
    if (!broken_ && used_ > 0) {
        Batch& b = batches_[size_t(used_ - 1)];
        if (b.texture.Raw() == texture && b.clipped == context.clipped &&
            (!b.clipped || Same(b.clip, context.clip)) && b.stencil == stencil)
            return b;
    }
    broken_ = false;
    // Growing the list may move the batches, so a returned reference holds only until the next
    // Open.
    if (used_ == int(batches_.size())) batches_.emplace_back();
    Batch& b = batches_[size_t(used_++)];
    b.texture = texture;
    b.clipped = context.clipped;
    b.clip = context.clip;
    b.stencil = stencil;
    b.order = context.order++;
    b.vertices.clear();
    b.uv.clear();
    b.colors.clear();
    b.triangles.clear();
    return b;
}

void Painter::Quad(Context& context, Engine::Texture* texture, const Engine::Vector2 corners[4],
                   const Engine::Vector2 uvs[4], const Engine::Color& color) {
    if (!texture) texture = Engine::Texture2D::whiteTexture();
    Batch& b = Open(context, texture);
    const int base = int(b.vertices.size());
    for (int i = 0; i < 4; ++i) {
        b.vertices.emplace_back(corners[i].x, -corners[i].y, 0.f);
        b.uv.push_back(uvs[i]);
        b.colors.push_back(color);
    }
    // The second quad of a batch has base 4 and gives the triangles 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) b.triangles.push_back(base + i);
}

int Painter::TakeOrder(Context& context) {
    // Without the break a later quad could join the batch opened before this order and end up
    // beneath the thing drawn apart.
    broken_ = true;
    return context.order++;
}

void Painter::Show(Batch& b) {
    // Runs on first use and again when the node was destroyed from outside. The shown values are
    // set to what a new renderer holds, so the comparisons below send everything that is needed.
    if (!b.node || !b.node->IsAlive() || !b.renderer || !b.mesh) {
        b.node = new Engine::Node("UIBatch");
        b.node->layer(Engine::Layers::NameToLayer("UI"));
        b.mesh = new Engine::Mesh();
        b.node->AddComponent<Engine::MeshFilter>()->sharedMesh(b.mesh.Raw());
        b.renderer = b.node->AddComponent<Engine::MeshRenderer>();
        b.block = new Engine::MaterialPropertyBlock();
        b.shownMaterial = nullptr;
        b.shownClipped = false;
        b.shownStencil = Stencil();
        b.shownVertices.clear();
        b.shownUv.clear();
        b.shownColors.clear();
        b.shownTriangles.clear();
    }
    if (!b.node->activeSelf()) b.node->SetActive(true);
    if (b.vertices != b.shownVertices || b.uv != b.shownUv || b.colors != b.shownColors ||
        b.triangles != b.shownTriangles) {
        // Setting the vertices drops triangles beyond them, so the new ones always fit.
        b.mesh->vertices(b.vertices);
        b.mesh->uv(b.uv);
        b.mesh->colors(b.colors);
        b.mesh->triangles(b.triangles);
        b.shownVertices = b.vertices;
        b.shownUv = b.uv;
        b.shownColors = b.colors;
        b.shownTriangles = b.triangles;
    }
    Engine::Material* m = MaterialFor(b.texture.Raw());
    if (m != b.shownMaterial) {
        b.renderer->sharedMaterial(m);
        b.shownMaterial = m;
    }
    b.renderer->sortingOrder(b.order);
    if (b.clipped != b.shownClipped || (b.clipped && !Same(b.clip, b.shownClip)) ||
        !(b.stencil == b.shownStencil)) {
        // Values of the previous clip or mask would otherwise stay in the block.
        b.block->Clear();
        if (b.clipped) {
            // Negating y, as Quad does, swaps top and bottom: a clip at x 10, y 20 of 100 by 50
            // becomes (10, -70, 110, -20).
            b.block->SetVector(Ids(0),
                               Engine::Vector4(b.clip.x, -b.clip.yMax(), b.clip.xMax(), -b.clip.y));
            b.block->SetVector(Ids(1), Engine::Vector4(0, 1, 0, 0));
        }
        const Stencil& st = b.stencil;
        if (st.masked()) {
            b.block->SetFloat(Ids(2), float(st.ref));
            b.block->SetFloat(Ids(3), float(st.comp));
            b.block->SetFloat(Ids(4), float(st.op));
            b.block->SetFloat(Ids(5), float(st.readMask));
            b.block->SetFloat(Ids(6), float(st.writeMask));
            b.block->SetFloat(Ids(7), float(st.colorMask));
        }
        b.renderer->SetPropertyBlock(b.clipped || st.masked() ? b.block.Raw() : nullptr);
        b.shownClipped = b.clipped;
        b.shownClip = b.clip;
        b.shownStencil = b.stencil;
    }
}

void Painter::End() {
    for (int i = 0; i < used_; ++i) Show(batches_[size_t(i)]);
    for (size_t i = size_t(used_); i < batches_.size(); ++i) {
        Batch& b = batches_[i];
        // Released before the sweep below, where this reference would keep the count above one.
        b.texture = nullptr;
        if (b.node && b.node->IsAlive() && b.node->activeSelf()) {
            b.node->SetActive(false);
            // An idle batch lets go of its material too, so that nothing here keeps a texture.
            if (b.renderer) b.renderer->sharedMaterial(nullptr);
            b.shownMaterial = nullptr;
        }
    }
    // A texture that only its material still holds can never be drawn again (its image and
    // whoever made it let go of it); kept, it would live with its GL copy as long as the UI.
    for (auto it = materials_.begin(); it != materials_.end();) {
        Engine::Texture* t = it->second ? it->second->mainTexture() : nullptr;
        // A texture drawn this frame is also held by its batch, so its count is at least two and
        // its material, which shownMaterial points to, stays.
        if (!t || !t->IsAlive() || t->RefCount() == 1)
            it = materials_.erase(it);
        else
            ++it;
    }
}

void Painter::Reset() {
    // The nodes go first, since clearing the list drops the references needed to destroy them.
    // Materials stay until a later End.
    for (auto& b : batches_)
        if (b.node && b.node->IsAlive()) Engine::Object::Destroy(b.node.Raw());
    batches_.clear();
    used_ = 0;
}

}  // namespace UI
