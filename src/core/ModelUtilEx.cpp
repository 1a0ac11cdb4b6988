#include "core/ModelUtilEx.h"

#include <cmath>
#include <limits>

#include "animation/SkinnedMeshRenderer.h"
#include "base/Error.h"
#include "graphics/Bounds.h"
#include "models/effects/CutSkillComponent.h"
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
    if (time <= 0 && std::fabs(speed - 1) < std::numeric_limits<float>::denorm_min()) return;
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
    const Engine::Bounds local(box->center(), box->size());
    const Engine::Bounds world = local.Transformed(go->transform()->localToWorldMatrix());
    return std::vector<Engine::Vector3>{world.center, world.size()};
}

}  // namespace QVGame
