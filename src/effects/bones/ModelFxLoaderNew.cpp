/*
 * Hangs an effect instance on a model by moving its nodes onto the bones and keeping the instance
 * root under the model. m_nodes holds the moved nodes with the root last, and showing, tinting and
 * removal all run over it. Hang replaces the previous instance and enters the loader in a
 * process-wide list; Unhang destroys the nodes and leaves the list. Effect levels are passed to
 * the controller found on the instance.
 */
#include "effects/bones/ModelFxLoaderNew.h"

#include <algorithm>

#include "effects/bones/ModelEffectInfo.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/Renderer.h"
#include "models/bones/ModelNodeMark.h"
#include "particles/ParticleSystem.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

std::vector<Engine::Ref<ModelFxLoaderNew>>& s_all() {
    static std::vector<Engine::Ref<ModelFxLoaderNew>> all;
    return all;
}

void SetLayerBelow(Engine::Node* n, int layer) {
    n->layer(layer);
    for (auto& c : n->transform()->children()) SetLayerBelow(c.node().Get(), layer);
}

}  // namespace

// Sets the defaults here, so values given before Awake runs are overwritten.
void ModelFxLoaderNew::Awake() {
    category_ = 0;
    type_ = 0;
    isUseFullPath_ = true;
    isSetLayer_ = true;
    isShow_ = true;
}

void ModelFxLoaderNew::OnDestroyed() {
    Unhang();
}

int ModelFxLoaderNew::category() const {
    return category_;
}
void ModelFxLoaderNew::category(int value) {
    category_ = value;
}
int ModelFxLoaderNew::type() const {
    return type_;
}
void ModelFxLoaderNew::type(int value) {
    type_ = value;
}
bool ModelFxLoaderNew::isUseFullPath() const {
    return isUseFullPath_;
}
void ModelFxLoaderNew::isUseFullPath(bool value) {
    isUseFullPath_ = value;
}
bool ModelFxLoaderNew::isSetLayer() const {
    return isSetLayer_;
}
void ModelFxLoaderNew::isSetLayer(bool value) {
    isSetLayer_ = value;
}
bool ModelFxLoaderNew::isShow() const {
    return isShow_;
}

bool ModelFxLoaderNew::isHanged() const {
    return !m_nodes.empty();
}

int ModelFxLoaderNew::maxEffectLevel() const {
    // Reads 0 while nothing is hung.
    return m_effectLevelController ? m_effectLevelController->maxLevel : 0;
}

// Returns a filtered copy, so callers can hang or unhang loaders while going through it.
std::vector<Engine::Ref<ModelFxLoaderNew>> ModelFxLoaderNew::all() {
    std::vector<Engine::Ref<ModelFxLoaderNew>> out;
    for (auto& l : s_all())
        if (l) out.push_back(l);
    return out;
}

void ModelFxLoaderNew::TryAddSelf() {
    // Keeps the loader listed once, however often Hang runs.
    for (auto& l : s_all())
        if (l.Raw() == this) return;
    s_all().emplace_back(this);
}

void ModelFxLoaderNew::TryRemoveSelf() {
    std::erase_if(s_all(), [this](const auto& l) { return l.Raw() == this; });
}

Engine::Node* ModelFxLoaderNew::Bone(const std::string& bonePath) const {
    std::string path = bonePath;
    // With full paths off, "Root/Arm/Hand" is looked up as "Hand".
    if (!isUseFullPath_) {
        size_t at = path.rfind('/');
        if (at != std::string::npos) path = path.substr(at + 1);
    }
    Engine::Transform* t = transform()->Find(path);
    return t ? t->node() : nullptr;
}

// The instance root, last of the hung nodes.
Engine::Node* ModelFxLoaderNew::HeldInstance() const {
    return m_nodes.empty() ? nullptr : m_nodes.back().Get();
}

bool ModelFxLoaderNew::Hang(Engine::Node* instance) {
    auto* info = instance ? instance->GetComponent<ModelEffectInfo>() : nullptr;
    auto* level = instance ? instance->GetComponent<EffectLevelControllerNew>() : nullptr;
    // Both components are required, and the check comes before any change, so a refused instance
    // leaves the current one hanging.
    if (!info || !level) return false;
    // Taking the same instance down first would destroy what is to be hung.
    if (instance == HeldInstance()) return true;
    m_effectLevelController = Engine::Ref<EffectLevelControllerNew>(level);
    Unhang();
    // Must follow Unhang, which clears this field; otherwise ChangeEffectLevel would have no
    // controller to reach.
    m_effectLevelController = Engine::Ref<EffectLevelControllerNew>(level);
    // Done while the effect nodes are still below the instance, so one pass reaches them all.
    // After the loop, those moved to bones would be missed.
    if (isSetLayer_) SetLayerBelow(instance, node()->layer());
    for (auto& record : info->metadataList) {
        Engine::Node* fx = record.effectNode.Get();
        if (!fx) continue;
        Engine::Node* bone = Bone(record.bonePath);
        // A node without a bone stays below the instance and so is still shown, hidden and
        // destroyed along with it.
        if (!bone) continue;
        // Keeps the local pose, now measured from the bone.
        fx->transform()->SetParent(bone->transform(), false);
        if (!fx->GetComponent<ModelNodeMark>()) fx->AddComponent<ModelNodeMark>();
        m_nodes.emplace_back(fx);
    }
    instance->transform()->SetParent(transform(), false);
    // Has to be added last, because HeldInstance takes the final entry as the root.
    m_nodes.emplace_back(instance);
    // A hide made before hanging applies to the new nodes as well.
    if (!isShow_)
        for (auto& n : m_nodes)
            if (n) n->SetActive(false);
    TryAddSelf();
    // Runs after m_nodes is complete, since it searches below those nodes.
    FixSimulationSpace();
    return true;
}

// Points particle systems that simulate in a custom space at the model's transform of the same
// name, so they follow this model instead of the transform they came with. If the model has no
// such transform, the old one stays.
void ModelFxLoaderNew::FixSimulationSpace() {
    for (auto& n : m_nodes) {
        if (!n) continue;
        for (auto& c :
             n->GetComponentsInChildren(Engine::TypeOf<Engine::ParticleSystem>(), false)) {
            auto* ps = static_cast<Engine::ParticleSystem*>(c.Get());
            if (!ps || ps->simulationSpace != Engine::ParticleSystemSimulationSpace::Custom ||
                !ps->customSimulationSpace)
                continue;
            if (auto* found = transform()->Find(ps->customSimulationSpace->node()->name()))
                ps->customSimulationSpace = Engine::Ref<Engine::Transform>(found);
        }
    }
}

void ModelFxLoaderNew::Unhang() {
    // Destroying the root alone would not be enough, as the moved nodes are now children of the
    // bones.
    for (auto& n : m_nodes)
        if (n) Engine::Object::Destroy(n.Get());
    m_nodes.clear();
    m_effectLevelController = nullptr;
    // A loader is listed only while it has an instance; Hang adds it again.
    TryRemoveSelf();
}

void ModelFxLoaderNew::ChangeEffectLevel(int level) {
    // Does nothing while no instance is hung.
    if (m_effectLevelController) m_effectLevelController->Change(level);
}

void ModelFxLoaderNew::Show(bool show) {
    for (auto& n : m_nodes)
        if (n) n->SetActive(show);
    // Kept for the next Hang, which hides its nodes when this is false.
    isShow_ = show;
}

// Tints what is hung at this moment. The alpha is not stored, so an instance hung later does not
// receive it.
void ModelFxLoaderNew::SetAlpha(float alpha) {
    Engine::Ref<Engine::MaterialPropertyBlock> block(new Engine::MaterialPropertyBlock());
    for (auto& n : m_nodes) {
        if (!n) continue;
        for (auto& c : n->GetComponentsInChildren(Engine::TypeOf<Engine::Renderer>(), false)) {
            auto* r = static_cast<Engine::Renderer*>(c.Get());
            if (!r) continue;
            // Reads the renderer's current block first, so that writing it back changes the tint
            // and keeps its other overrides. This also lets one block serve every renderer in
            // turn.
            r->GetPropertyBlock(block.Get());
            block->SetColor("_UiTintColor", Engine::Color(1, 1, 1, alpha));
            r->SetPropertyBlock(block.Get());
        }
    }
}

}  // namespace QVGame
