/*
 * Holds what a camera needs to draw a node: materials per slot, a property block, lightmap
 * placement and sorting order. Enabling and disabling keep a process-wide list of renderers
 * current. Reading a material through the non-const getters swaps the slot's shared material for a
 * private copy, while the shared accessors leave slots as they are. drawBlock merges the property
 * block with lightmap values and caches the result.
 */
#include "graphics/Renderer.h"

#include <algorithm>

#include "graphics/LightmapSettings.h"
#include "graphics/Mesh.h"
#include "graphics/Texture2D.h"
#include "scene/Transform.h"

namespace Engine {
namespace {
// Never deleted, so a renderer destroyed during static destruction can still remove itself.
std::vector<Renderer*>& Enabled() {
    static auto* v = new std::vector<Renderer*>();
    return *v;
}
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    std::erase(Enabled(), this);
}

Material* Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0].Get();
}

void Renderer::sharedMaterial(Material* value) {
    // Grows an empty list to one slot; other slots are left alone.
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = value;
}

std::vector<Ref<Material>> Renderer::sharedMaterials() const {
    return materials_;
}

void Renderer::sharedMaterials(const std::vector<Ref<Material>>& value) {
    materials_ = value;
}

Material* Renderer::material() {
    if (materials_.empty()) return nullptr;
    return InstanceAt(0);
}

std::vector<Ref<Material>> Renderer::materials() {
    std::vector<Ref<Material>> out;
    for (size_t i = 0; i < materials_.size(); ++i) out.emplace_back(InstanceAt(i));
    return out;
}

// Replaces the slot's material with a copy the first time and returns that copy afterwards,
// recognising it by its presence in instances_. If slots 0 and 1 share one material, each ends up
// with its own copy. The slot must exist, as the index is not checked.
Material* Renderer::InstanceAt(size_t slot) {
    Material* shared = materials_[slot].Get();
    if (!shared) return nullptr;
    for (auto& own : instances_)
        if (own.Raw() == shared) return shared;
    Ref<Material> copy(new Material(shared));
    copy->name(shared->name() + " (Instance)");
    materials_[slot] = copy;
    // Copies no longer in any slot are let go.
    std::erase_if(instances_, [this](const Ref<Material>& m) {
        return std::none_of(materials_.begin(), materials_.end(),
                            [&](const Ref<Material>& s) { return s.Raw() == m.Raw(); });
    });
    instances_.push_back(copy);
    return copy.Get();
}

void Renderer::material(Material* value) {
    // No copy is made here; one is made only when the material is next read through the non-const
    // getter.
    sharedMaterial(value);
}

Bounds Renderer::bounds() const {
    Mesh* m = drawnMesh();
    // Without a mesh the box is placed at the node's position.
    if (!m) return Bounds(transform()->position(), {});
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

bool Renderer::isVisible() const {
    return visible_;
}

int Renderer::sortingOrder() const {
    return sortingOrder_;
}

void Renderer::sortingOrder(int value) {
    sortingOrder_ = value;
}

int Renderer::lightmapIndex() const {
    return lightmapIndex_;
}

void Renderer::lightmapIndex(int value) {
    lightmapIndex_ = value;
}

Vector4 Renderer::lightmapScaleOffset() const {
    return lightmapScaleOffset_;
}

void Renderer::lightmapScaleOffset(const Vector4& value) {
    lightmapScaleOffset_ = value;
}

// Returns the plain block, or null if that is empty, when there is no lightmap colour to add.
// Otherwise the merged set is rebuilt only if the block, the slots, the index or the scale and
// offset changed since the last call. The pointer refers to a member that the next rebuild
// overwrites.
const qv::PropertySet* Renderer::drawBlock() const {
    const LightmapData* slot = LightmapSettings::Slot(lightmapIndex_);
    if (!slot || !slot->lightmapColor) return block();
    if (drawnBlock_ != block_.version() || drawnSlots_ != LightmapSettings::version() ||
        drawnIndex_ != lightmapIndex_ || !(drawnScaleOffset_ == lightmapScaleOffset_)) {
        static const int kLightmap = qv::PropertyId("qv_Lightmap");
        static const int kShadowMask = qv::PropertyId("qv_ShadowMask");
        static const int kScaleOffset = qv::PropertyId("qv_LightmapST");
        static const int kOn = qv::PropertyId("qv_LightmapOn");
        drawn_.Clear();
        drawn_.Merge(block_);
        // Written after the merge, so the lightmap values win over block values of the same name.
        drawn_.SetTexture(kLightmap, slot->lightmapColor.Get());
        // With no shadow mask, white is bound in its place.
        drawn_.SetTexture(kShadowMask,
                          slot->shadowMask ? slot->shadowMask.Get() : Texture2D::whiteTexture());
        drawn_.SetVector(kScaleOffset, lightmapScaleOffset_);
        drawn_.SetFloat(kOn, 1);
        drawnBlock_ = block_.version();
        drawnSlots_ = LightmapSettings::version();
        drawnIndex_ = lightmapIndex_;
        drawnScaleOffset_ = lightmapScaleOffset_;
    }
    return &drawn_;
}

void Renderer::SetPropertyBlock(MaterialPropertyBlock* block) {
    if (block)
        block_.Assign(block->values);
    else
        block_.Clear();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock* dest) const {
    if (dest) dest->values = block_;
}

Mesh* Renderer::drawnMesh() const {
    return nullptr;
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return Enabled();
}

void Renderer::OnCopied(const Component& original) {
    const auto& from = static_cast<const Renderer&>(original);
    // instances_ is not copied, so a private material of the original counts as shared here, and
    // reading `material` on the copy makes a new one.
    materials_ = from.materials_;
    block_ = from.block_;
    sortingOrder_ = from.sortingOrder_;
}

void Renderer::OnEnable() {
    // Keeps the list free of duplicates, which would have the renderer listed twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(Enabled(), this);
    // A disabled renderer leaves the list, so the flag is reset here instead of keeping its last
    // value.
    visible_ = false;
}

}  // namespace Engine
