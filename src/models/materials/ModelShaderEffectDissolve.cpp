// The two dissolves of ModelShaderEffect, advanced after all updates of every frame.
#include <algorithm>

#include "models/materials/ModelShaderEffect.h"
#include "render/shader/SIDs.h"
#include "render/shader/ShaderIDs.h"
#include "scene/Time.h"

namespace QVGame {
namespace {

// The model shaders tag themselves "Character" (so that the shadow cameras tell characters from
// the map); they are opaque surfaces.
bool OpaqueOrCutout(Engine::Material* m) {
    const std::string type = m->GetTag("RenderType", "");
    return type == "Opaque" || type == "TransparentCutout" || type == "Character";
}

}  // namespace

void ModelShaderEffect::StartDissolve(float duration, float ratio) {
    // A second start while running restarts the time but must not count the switch again,
    // or "BRIEF_VARIANTS" would outlive the stop.
    if (!m_dissolve)
        for (auto& m : materials()) SetMaterialBriefVariantEnable(m.Get(), SIDs::BVDissolve, true);
    m_dissolve = true;
    m_dissolveDuration = duration;
    m_dissolveFactor = (1 - ratio) * duration;
    UpdateDissolve();
}

void ModelShaderEffect::UpdateDissolve() {
    if (!m_dissolve) return;
    m_dissolveFactor -= 2 * Engine::Time::deltaTime();
    if (m_dissolveFactor <= 0) return;  // the last value stays
    // A zero duration leaves nothing to divide; the dissolve then shows complete.
    const float shown = m_dissolveDuration > 0
                            ? std::clamp(1 - m_dissolveFactor / m_dissolveDuration, 0.f, 1.f)
                            : 1.f;
    for (auto& m : materials())
        if (m) m->SetFloat(ShaderIDs::DissolveFactor, shown);
}

void ModelShaderEffect::StopDissolve() {
    if (!m_dissolve) return;
    m_dissolve = false;
    for (auto& m : materials()) SetMaterialBriefVariantEnable(m.Get(), SIDs::BVDissolve, false);
}

void ModelShaderEffect::StartDirDissolve(const Engine::Vector3& position,
                                         const Engine::Vector3& direct, float speed,
                                         const Engine::Vector4& colorType,
                                         const Engine::Vector4& dirDissolveParams,
                                         Engine::Texture* texture,
                                         const Engine::Vector4& textureST) {
    const bool running = m_dirDissolve;
    m_dirDissolvePos = position;
    m_dirDissolve = true;
    m_dirDissolveDir = direct.Normalized();
    m_dirDissolveSpeed = speed;
    const bool wasTransparent = running && m_dirDissolveSetTransparent;
    m_dirDissolveSetTransparent = dirDissolveParams.w < 1;
    for (auto& ref : materials()) {
        Engine::Material* m = ref.Get();
        if (!m) continue;
        // Counted once per run, as for the plain dissolve.
        if (!running) SetMaterialBriefVariantEnable(m, SIDs::BVDirDissolve, true);
        m->SetVector(ShaderIDs::DirDissolveColorType, colorType);
        m->SetVector(ShaderIDs::DirDissolveParams, dirDissolveParams);
        m->SetTexture(ShaderIDs::DirDissolveTexture, texture);
        m->SetVector(ShaderIDs::DirDissolveTextureST, textureST);
        if (!OpaqueOrCutout(m)) continue;
        if (m_dirDissolveSetTransparent) {
            m->SetFloat("_SrcBlend", 5);
            m->SetFloat("_DstBlend", 10);
        } else if (wasTransparent) {
            m->SetFloat("_SrcBlend", 1);
            m->SetFloat("_DstBlend", 0);
        }
    }
    UpdateDictionalDissolve();
}

void ModelShaderEffect::UpdateDictionalDissolve() {
    if (!m_dirDissolve) return;
    m_dirDissolvePos =
        m_dirDissolvePos + m_dirDissolveDir * (Engine::Time::deltaTime() * m_dirDissolveSpeed);
    const Engine::Vector4 plane(m_dirDissolveDir.x, m_dirDissolveDir.y, m_dirDissolveDir.z,
                                Engine::Vector3::Dot(m_dirDissolvePos, m_dirDissolveDir));
    for (auto& m : materials())
        if (m) m->SetVector(ShaderIDs::DirDissolveClipPlane, plane);
}

void ModelShaderEffect::StopDirDissolve() {
    if (!m_dirDissolve) return;
    m_dirDissolve = false;
    for (auto& ref : materials()) {
        Engine::Material* m = ref.Get();
        if (!m) continue;
        SetMaterialBriefVariantEnable(m, SIDs::BVDirDissolve, false);
        if (m_dirDissolveSetTransparent && OpaqueOrCutout(m)) {
            m->SetFloat("_SrcBlend", 1);
            m->SetFloat("_DstBlend", 0);
        }
    }
}

}  // namespace QVGame
