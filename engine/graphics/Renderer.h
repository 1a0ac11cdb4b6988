#pragma once
// What a camera draws for a node: a mesh (given by the subclass) with one material per
// sub-mesh. Its own material (`material`) is a copy of the shared one, made once and named
// "<name> (Instance)". A property block is copied when it is set. A disabled renderer, or one
// on an inactive node, is not drawn.
#include <vector>

#include "base/Callback.h"
#include "graphics/Bounds.h"
#include "graphics/Material.h"
#include "graphics/MaterialPropertyBlock.h"
#include "scene/Component.h"

namespace Engine {

class Camera;
class Mesh;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    QV_PROPERTY Material* sharedMaterial() const;
    QV_PROPERTY void sharedMaterial(Material* value);
    // Null entries draw nothing for their sub-mesh.
    QV_PROPERTY std::vector<Ref<Material>> sharedMaterials() const;
    QV_PROPERTY void sharedMaterials(const std::vector<Ref<Material>>& value);
    QV_PROPERTY Material* material();
    QV_PROPERTY void material(Material* value);
    // Its own copy of every slot's material, each made once as for `material` and put in
    // its slot; empty slots stay empty.
    QV_PROPERTY std::vector<Ref<Material>> materials();
    // In world space.
    QV_PROPERTY Bounds bounds() const;
    // Whether the last camera to render found it in view.
    QV_PROPERTY bool isVisible() const;
    // Sorts within a queue (before it, on cameras that sort by order first).
    QV_PROPERTY int sortingOrder() const;
    QV_PROPERTY void sortingOrder(int value);
    // The lightmap slot it samples (-1: none) and where its uv lands in that map: scale x, y,
    // offset x, y.
    QV_PROPERTY int lightmapIndex() const;
    QV_PROPERTY void lightmapIndex(int value);
    QV_PROPERTY Vector4 lightmapScaleOffset() const;
    QV_PROPERTY void lightmapScaleOffset(const Vector4& value);
    // Null clears the block.
    void SetPropertyBlock(MaterialPropertyBlock* block);
    // Copies the renderer's values into `dest`.
    void GetPropertyBlock(MaterialPropertyBlock* dest) const;

    // Raised for each camera that is about to draw it.
    Multicast<void(Camera*)> onWillRender{this};

    QV_HIDDEN virtual Mesh* drawnMesh() const;
    QV_HIDDEN const std::vector<Ref<Material>>& materialList() const { return materials_; }
    QV_HIDDEN const qv::PropertySet* block() const { return block_.Empty() ? nullptr : &block_; }
    // The block as drawn: the renderer's values and, when it is lightmapped, its slot's maps.
    QV_HIDDEN const qv::PropertySet* drawBlock() const;
    QV_HIDDEN void visible(bool value) { visible_ = value; }
    // Called when a camera has found the renderer in view, before its will-render event.
    QV_HIDDEN virtual void OnWillDraw() {}
    QV_HIDDEN static const std::vector<Renderer*>& enabledRenderers();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A copy draws the same: shared materials, block and order (not the own material).
    QV_HIDDEN void OnCopied(const Component& original) override;

private:
    Material* InstanceAt(size_t slot);
    std::vector<Ref<Material>> materials_;
    std::vector<Ref<Material>> instances_;  // the copies made for `material(s)`
    qv::PropertySet block_;
    int sortingOrder_ = 0;
    int lightmapIndex_ = -1;
    Vector4 lightmapScaleOffset_{1, 1, 0, 0};
    mutable qv::PropertySet drawn_;
    mutable uint64_t drawnBlock_ = ~0ull, drawnSlots_ = 0;
    mutable int drawnIndex_ = -2;
    mutable Vector4 drawnScaleOffset_;
    bool visible_ = false;
};

}  // namespace Engine
