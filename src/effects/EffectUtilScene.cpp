#include <vector>

#include "base/Log.h"
#include "effects/EffectUtil.h"
#include "graphics/MeshRenderer.h"
#include "particles/LineRenderer.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

void ShiftSubTex(Engine::Material* m, float offsetX) {
    if (!m) return;
    // Offset and scale of a texture live in "<name>_ST": scale in xy, offset in zw.
    Engine::Vector4 st =
        m->HasProperty("_SubTex_ST") ? m->GetVector("_SubTex_ST") : Engine::Vector4(1, 1, 0, 0);
    m->SetVector("_SubTex_ST", Engine::Vector4(st.x, st.y, offsetX, 0));
}

void UnitSubTexScale(Engine::Material* m) {
    if (!m) return;
    Engine::Vector4 st = m->GetVector("_SubTex_ST");
    m->SetVector("_SubTex_ST", Engine::Vector4(1, 1, st.z, st.w));
}

}  // namespace

void EffectUtil::SetSectorEffect(Engine::Node* node, float scale, float angle, float maskOffset) {
    (void)scale;  // accepted for callers; the sector's size comes from its template
    Engine::Transform* guard = node ? node->transform()->Find("guadian") : nullptr;
    Engine::Transform* e1 = guard ? guard->Find("edge01") : nullptr;
    Engine::Transform* e2 = guard ? guard->Find("edge02") : nullptr;
    if (e1 && e2) {
        for (auto* e : {e1, e2}) {
            float x = e->localEulerAngles().x;
            e->localRotation(Engine::Quaternion::Euler(x, 0, angle / 2));
        }
        Engine::Transform* s1 = guard->Find("sphere01");
        Engine::Transform* s2 = guard->Find("sphere02");
        auto* r1 = s1 ? s1->node()->GetComponent<Engine::MeshRenderer>() : nullptr;
        auto* r2 = s2 ? s2->node()->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (r1 && r2) {
            float offset = angle / 360 + maskOffset;
            ShiftSubTex(r1->sharedMaterial(), offset);
            ShiftSubTex(r2->sharedMaterial(), offset);
            UnitSubTexScale(r1->sharedMaterial());
            UnitSubTexScale(r2->sharedMaterial());
            return;
        }
    }
    qv::LogWarning("扇形预警特效名称不对");
}

void EffectUtil::SetNodeSimulationSpaceCustom(Engine::Node* node, Engine::Transform* custom,
                                              Engine::ParticleSystemSimulationSpace space) {
    if (!node) return;
    for (auto& c : node->GetComponentsInChildren(Engine::TypeOf<Engine::ParticleSystem>(), false)) {
        auto* ps = static_cast<Engine::ParticleSystem*>(c.Get());
        if (!ps || ps->simulationSpace != Engine::ParticleSystemSimulationSpace::World) continue;
        ps->simulationSpace = space;
        if (custom) ps->customSimulationSpace = Engine::Ref<Engine::Transform>(custom);
    }
}

void EffectUtil::SetSimulationSpaceCustom(const std::vector<Engine::Ref<Engine::Node>>& nodes,
                                          Engine::Transform* custom,
                                          Engine::ParticleSystemSimulationSpace space) {
    for (auto& n : nodes) SetNodeSimulationSpaceCustom(n.Get(), custom, space);
}

void EffectUtil::SetLineRenderer(Engine::Transform* transform, const Engine::Vector3& start,
                                 const Engine::Vector3& end) {
    auto* line = transform ? transform->node()->GetComponent<Engine::LineRenderer>() : nullptr;
    if (!line || line->positionCount() != 2) return;
    line->useWorldSpace = true;
    line->SetPosition(0, start);
    line->SetPosition(1, end);
}

}  // namespace QVGame
