/*
 * Changes a model or effect node through the components it carries: skinned meshes, the effect
 * cut, the box collider, materials and texture sets. The functions are independent of each other
 * and keep no state here; what they change lives in the components. Some look only at the node
 * itself, others also search its active descendants, so the node passed in decides how far a call
 * reaches.
 */
#include "core/ModelUtilEx.h"

#include <cmath>
#include <limits>

#include "animation/SkinnedMeshRenderer.h"
#include "base/Error.h"
#include "effects/timing/CutSkillComponent.h"
#include "graphics/Bounds.h"
#include "models/materials/ModelShaderEffect.h"
#include "models/materials/ModelTextureChange.h"
#include "physics/BoxCollider.h"
#include "scene/Transform.h"

namespace QVGame {

void ModelUtilEx::SetOffScreenUpdate(Engine::Node* go, bool val) {
    if (!Engine::Object::IsValid(go)) return;
    for (auto* skin : go->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(false))
        skin->updateWhenOffscreen(val);
}

void ModelUtilEx::CutEffect(Engine::Node* effect, float time, float speed) {
    if (!effect) throw Engine::ArgumentError("ModelUtilEx.CutEffect: the effect is null");
    // No positive float is below denorm_min, so this holds only when speed is exactly 1: time 0
    // with speed 1 returns, while time 0 with speed 1.5 still goes to Cut.
    if (time <= 0 && std::fabs(speed - 1) < std::numeric_limits<float>::denorm_min()) return;
    // An existing component is reused, so repeated cuts do not pile up components on the effect.
    auto* cut = effect->GetComponent<CutSkillComponent>();
    if (!cut) cut = effect->AddComponent<CutSkillComponent>();
    cut->Cut(time, speed);
}

void ModelUtilEx::ChangeColliderBox(Engine::Node* go, const Engine::Vector3& center,
                                    const Engine::Vector3& size) {
    if (!Engine::Object::IsValid(go)) return;
    auto* box = go->GetComponent<Engine::BoxCollider>();
    if (!box) {
        box = go->AddComponent<Engine::BoxCollider>();
        box->isTrigger(true);
    }
    box->center(center);
    box->size(size);
}

std::optional<std::vector<Engine::Vector3>> ModelUtilEx::GetColliderBox(Engine::Node* go) {
    if (!Engine::Object::IsValid(go)) return std::nullopt;
    auto* box = go->GetComponent<Engine::BoxCollider>();
    if (!box) return std::nullopt;
    // The collider's centre and size are local to the node; the node's matrix brings in its
    // position, rotation and scale.
    const Engine::Bounds local(box->center(), box->size());
    const Engine::Bounds world = local.Transformed(go->transform()->localToWorldMatrix());
    return std::vector<Engine::Vector3>{world.center, world.size()};
}

}  // namespace QVGame

namespace QVGame {

Engine::Texture* ModelUtilEx::ReplaceTexture(Engine::Node* go, Engine::Texture* texture) {
    if (!go || !texture) return nullptr;
    auto* effect = go->GetComponent<ModelShaderEffect>();
    if (!effect) return nullptr;
    Engine::Texture* previous = nullptr;
    for (auto& m : effect->materials()) {
        if (!m) continue;
        // Overwritten for each material: if two materials carry A and B, both end with the new
        // texture and only B is returned. The result is also null when the last material had no
        // texture.
        previous = m->mainTexture();
        m->mainTexture(texture);
    }
    return previous;
}

void ModelUtilEx::SetFlowSwitch(Engine::Node* go, bool val) {
    if (!go) return;
    auto* effect = go->GetComponent<ModelShaderEffect>();
    if (!effect) return;
    for (auto& m : effect->materials()) {
        if (!m) continue;
        if (val)
            m->EnableKeyword("FLOW_ON");
        else
            m->DisableKeyword("FLOW_ON");
    }
}

std::optional<std::string> ModelUtilEx::ChangeTextures(Engine::Node* go, const std::string& key) {
    if (!go) return std::nullopt;
    std::optional<std::string> answer;
    // Each component is changed, whatever the earlier ones answered; only the last answer is kept,
    // so a none from the last one hides an earlier success.
    for (auto* change : go->GetComponentsInChildren<ModelTextureChange>(false))
        answer = change->Change(key);
    return answer;
}

}  // namespace QVGame
