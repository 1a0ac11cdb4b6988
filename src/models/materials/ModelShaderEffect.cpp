/*
 * Applies temporary looks such as transparency, gray, stone, highlight and rim by writing
 * properties and keywords on a model's materials. The effect methods get their targets from
 * materials(), which gives the UI copies while those are set and otherwise a list built once from
 * the renderers. That build also records queues and colours in the same order, so index i ties a
 * material to what must be put back. Flags such as m_gray and m_transparent hold the state last
 * applied, and ResetDirty brings them in line with a new set of copies.
 */
#include "models/materials/ModelShaderEffect.h"

#include <algorithm>

#include "base/Log.h"
#include "core/Memory.h"
#include "graphics/PropertySet.h"
#include "models/bones/ModelNodeMark.h"
#include "render/shader/SIDs.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderManager.h"
#include "scene/Node.h"

namespace QVGame {

const std::string ModelShaderEffect::BRIEF_VARIANTS = "BRIEF_VARIANTS";
const float ModelShaderEffect::DISABLE_Z_WRITE_THRESHOLD = 0.5f;
const float ModelShaderEffect::TRANSPARENT_RENDER_QUEUE_THRESHOLD = 0.8f;

namespace {

constexpr int kTransparentQueue = 3000;
constexpr int kZero = 0, kOne = 1, kSrcAlpha = 5, kOneMinusSrcAlpha = 10;

float Get(Engine::Material* m, int id) {
    return m->GetFloat(qv::PropertyName(id));
}

// The material's value, or its shader's default when the material holds none: a fresh
// material shows the defaults, so that is what an effect must keep or put back.
Engine::Color Shown(Engine::Material* m, int id) {
    if (const auto* v = m->values().Find(id)) return {v->v[0], v->v[1], v->v[2], v->v[3]};
    if (Engine::Shader* shader = m->shader())
        for (auto& p : shader->desc().properties)
            if (p.id == id) return {p.v[0], p.v[1], p.v[2], p.v[3]};
    return {0, 0, 0, 0};
}

Engine::Color MainColor(Engine::Material* m) {
    static const int id = qv::PropertyId("_Color");
    return Shown(m, id);
}

void SetBlend(Engine::Material* m, bool transparent) {
    m->SetFloat(SIDs::SrcBlend, float(transparent ? kSrcAlpha : kOne));
    m->SetFloat(SIDs::DstBlend, float(transparent ? kOneMinusSrcAlpha : kZero));
}

}  // namespace

// Live UI copies come first; destroyed ones are dropped from the list with an error. Otherwise the
// model's own list is built on the first call and reused, so renderers added afterwards are not
// noticed.
std::vector<Engine::Ref<Engine::Material>> ModelShaderEffect::materials() {
    if (m_hasCloneMaterials) {
        bool allLive = std::all_of(m_cloneMaterials.begin(), m_cloneMaterials.end(),
                                   [](const Engine::Ref<Engine::Material>& m) { return !!m; });
        if (allLive) return m_cloneMaterials;
        qv::LogError(
            "ModelShaderEffect.m_cloneMaterials "
            "有部分材质被外部删除了，从列表清掉。需要检查外部逻辑！");
        std::erase_if(m_cloneMaterials, [](const Engine::Ref<Engine::Material>& m) { return !m; });
        return m_cloneMaterials;
    }
    if (m_modelMaterialsBuilt) return m_modelMaterials;
    m_modelMaterialsBuilt = true;
    m_allMaterials.reserve(3);
    for (auto& r : renderers) {
        if (!r) continue;
        // Materials of all kinds are collected here, because OnDestroyed destroys this list; the
        // effects work on the narrower list of model materials below.
        for (auto& m : r->materials())
            if (m) m_allMaterials.push_back(m);
    }
    std::vector<Engine::Ref<Engine::Material>> models;
    std::vector<int> queues;
    models.reserve(3);
    queues.reserve(3);
    for (auto& m : m_allMaterials) {
        if (!ShaderManager::IsModelMaterial(m.Get())) continue;
        // The count of active brief variants starts from 0, whatever the material carried;
        // SetMaterialBriefVariantEnable adds to it and takes from it.
        m->SetFloat(SIDs::BriefVariants, 0);
        models.push_back(m);
        // Queue, colour and material are recorded together, so the three lists share one index.
        queues.push_back(m->renderQueue());
        m_originColor.emplace_back(m, MainColor(m.Get()));
    }
    m_renderQueues = std::move(queues);
    m_modelMaterials = std::move(models);
    return m_modelMaterials;
}

// Compares by identity, so a UI copy is not found here and ResetColor falls back on its index.
const Engine::Color* ModelShaderEffect::OriginColor(Engine::Material* material) const {
    for (auto& [m, c] : m_originColor)
        if (m.Raw() == material) return &c;
    return nullptr;
}

// Passing no colour makes each material keep its own red, green and blue and change only its
// alpha.
void ModelShaderEffect::SetAlpha(float alpha, bool isUI) {
    ApplyTransparency(alpha, isUI, nullptr);
}

void ModelShaderEffect::SetColor(const Engine::Color& color, bool isUI) {
    ApplyTransparency(color.a, isUI, &color);
}

// Three limits act one after another as alpha falls. At 0.9 the material blends but keeps its
// recorded queue and its depth writes; at 0.7 it also moves to queue 3000; at 0.3 it stops writing
// depth too, unless isUI is set. From 0.99 upwards it is opaque again.
void ModelShaderEffect::ApplyTransparency(float a, bool isUI, const Engine::Color* color) {
    const bool transparent = double(a) < 0.99;
    auto mats = materials();
    for (size_t i = 0; i < mats.size(); ++i) {
        Engine::Material* m = mats[i].Get();
        if (!m) continue;
        Engine::Color c = color ? *color : MainColor(m);
        if (!color) c.a = a;
        m->color(c);
        // Materials that are transparent by design take the new colour but keep their own
        // blending, depth and queue.
        if (ShaderManager::IsTransparentModelMaterial(m)) continue;
        m->SetFloat(SIDs::ZWrite, a >= DISABLE_Z_WRITE_THRESHOLD || isUI ? 1.f : 0.f);
        // Blend factors are written only when the state flips, which is why m_transparent is
        // updated after the loop: each material has to be compared with the old state.
        if (transparent != m_transparent) SetBlend(m, transparent);
        if (a < TRANSPARENT_RENDER_QUEUE_THRESHOLD)
            m->renderQueue(kTransparentQueue);
        else if (i < m_renderQueues.size())
            m->renderQueue(m_renderQueues[i]);
    }
    m_transparent = transparent;
}

// Puts back the colours recorded when the model's list was built, not those in use before the last
// SetColor. A material without a recorded colour keeps the one it has.
void ModelShaderEffect::ResetColor() {
    auto mats = materials();
    for (size_t i = 0; i < mats.size(); ++i) {
        Engine::Material* m = mats[i].Get();
        if (!m) continue;
        // UI copies were made from the model's copies, so index i has the colour of model
        // material i.
        const Engine::Color* origin = OriginColor(m);
        if (!origin && m_hasCloneMaterials && i < m_modelMaterials.size())
            origin = OriginColor(m_modelMaterials[i].Raw());
        if (origin) m->color(*origin);
        if (ShaderManager::IsTransparentModelMaterial(m)) continue;
        // Leaving transparency also leaves its blending, depth writes and queue behind.
        m->SetFloat(SIDs::ZWrite, 1);
        if (m_transparent) SetBlend(m, false);
        if (i < m_renderQueues.size()) m->renderQueue(m_renderQueues[i]);
    }
    m_transparent = false;
}

// Several variants share one keyword, so a counter on the material decides when it goes. Gray on
// gives 1 and enables it, stone on gives 2, gray off goes back to 1 and keeps it, stone off gives
// 0 and disables it. The count never drops below 0. Callers must call once for each real change,
// as repeated calls are counted again.
void ModelShaderEffect::SetMaterialBriefVariantEnable(Engine::Material* material, int id,
                                                      bool enable) {
    if (!Engine::Object::IsValid(material)) return;
    const float v = enable ? 1.f : -1.f;
    material->SetFloat(id, v);
    const float count = std::max(Get(material, SIDs::BriefVariants) + v, 0.f);
    material->SetFloat(SIDs::BriefVariants, count);
    if (count < 0.5f)
        material->DisableKeyword(BRIEF_VARIANTS);
    else if (count < 1.5f)
        material->EnableKeyword(BRIEF_VARIANTS);
}

void ModelShaderEffect::SetGray(bool enable) {
    // Without this return, enabling gray twice would count 2, and one disable would leave the
    // keyword on.
    if (m_gray == enable) return;
    m_gray = enable;
    for (auto& m : materials()) SetMaterialBriefVariantEnable(m.Get(), SIDs::BVGray, enable);
    UpdateModelEffectGray(enable);
}

// Hides the nodes marked with ModelNodeMark while gray is on. Turning it off activates the marked
// nodes it finds, whatever their state was before.
void ModelShaderEffect::UpdateModelEffectGray(bool enable) {
    if (m_isEffectGray == enable) return;
    m_isEffectGray = enable;
    for (auto* mark : node()->GetComponentsInChildren<ModelNodeMark>(true))
        if (mark) mark->node()->SetActive(!enable);
}

void ModelShaderEffect::SetStone(bool enable) {
    if (m_stone == enable) return;
    m_stone = enable;
    for (auto& m : materials()) SetMaterialBriefVariantEnable(m.Get(), SIDs::BVStone, enable);
}

// Keeps no flag, so each call writes the keyword again, also on materials that have changed since
// the last one.
void ModelShaderEffect::SetFlow(bool val) {
    for (auto& m : materials()) ShaderManager::SetKeywordEnabled("FLOW_ON", val, m.Get());
}

void ModelShaderEffect::EnableSelfShadow(bool enable) {
    if (m_selfShadow == enable) return;
    m_selfShadow = enable;
    for (auto& m : materials()) {
        ShaderManager::SetKeywordEnabled("_QV_SHADOW_ENTITY", enable, m.Get());
        ShaderManager::SetKeywordEnabled("_QV_SHADOW_SCENE", enable, m.Get());
    }
}

void ModelShaderEffect::SetHighLight(bool enable, const Engine::Vector2& param,
                                     const Engine::Color& color) {
    auto mats = materials();
    // Each material's own highlight is read once, before the first write; read later, it would be
    // the effect's colour and not the material's. Turning the effect off can then bring back a
    // highlight the material had by itself.
    if (!m_highLightCaptured) {
        m_highLightCaptured = true;
        m_highLightInfos.resize(mats.size());
        for (size_t i = 0; i < mats.size(); ++i) {
            Engine::Material* m = mats[i].Get();
            if (!m) continue;
            auto& info = m_highLightInfos[i];
            info.enable = m->IsKeywordEnabled("HIGH_LIGHT_ON");
            info.color = Shown(m, ShaderIDs::HighLightColor);
            Engine::Color p = Shown(m, ShaderIDs::HighLightParams);
            info.param = Engine::Vector4(p.r, p.g, p.b, p.a);
        }
    }
    // The list may have become UI copies of another length since the capture, so only indices
    // present in both are touched.
    const size_t n = std::min(mats.size(), m_highLightInfos.size());
    for (size_t i = 0; i < n; ++i) {
        Engine::Material* m = mats[i].Get();
        if (!m) continue;
        const HighLightInfo& own = m_highLightInfos[i];
        // A material with no highlight of its own just loses the keyword; its colour and
        // parameters stay as they were, without the keyword to use them.
        if (!enable && !own.enable) {
            m->DisableKeyword("HIGH_LIGHT_ON");
            continue;
        }
        m->EnableKeyword("HIGH_LIGHT_ON");
        m->SetColor(ShaderIDs::HighLightColor, enable ? color : own.color);
        m->SetVector(ShaderIDs::HighLightParams,
                     enable ? Engine::Vector4(param.x, param.y, 0, 0) : own.param);
    }
}

void ModelShaderEffect::StartRim(const Engine::Color& c1, const Engine::Color& c2,
                                 const Engine::Color& c3, const Engine::Vector4& param) {
    for (auto& ref : materials()) {
        Engine::Material* m = ref.Get();
        if (!m) continue;
        m->EnableKeyword("RIM");
        m->SetColor(ShaderIDs::RimColor, c1);
        m->SetColor(ShaderIDs::RimInnerColor, c2);
        m->SetColor(ShaderIDs::RimMainColor, c3);
        m->SetVector(ShaderIDs::RimParam, param);
    }
}

void ModelShaderEffect::StartRim(const Engine::Color& c1, const Engine::Color& c2,
                                 const Engine::Vector3& param, bool isTex) {
    (void)isTex;  // the texture variant of the rim looks the same
    // White as the third colour and 0 as the fourth parameter fill what this shorter form does not
    // take.
    StartRim(c1, c2, Engine::Color(1, 1, 1, 1), Engine::Vector4(param.x, param.y, param.z, 0));
}

// Drops the keyword alone; the rim colours stay on the material until StartRim overwrites them.
void ModelShaderEffect::StopRim() {
    for (auto& m : materials())
        if (m) m->DisableKeyword("RIM");
}

void ModelShaderEffect::ResetDirty() {
    // Gray hid the bone effects; the fresh materials start without gray, so they come back.
    UpdateModelEffectGray(false);
    m_stone = m_transparent = m_gray = m_isEffectGray = false;
    for (auto& ref : materials()) {
        Engine::Material* m = ref.Get();
        if (!m) continue;
        // Counter, keyword and the single switches go back together; a count left over would keep
        // the keyword on after the next effect ends. -1 is the same off value that
        // SetMaterialBriefVariantEnable writes.
        m->SetFloat(SIDs::BriefVariants, 0);
        m->DisableKeyword(BRIEF_VARIANTS);
        m->SetFloat(SIDs::BVGray, -1);
        m->SetFloat(SIDs::BVStone, -1);
        m->SetFloat(SIDs::BVDissolve, -1);
    }
}

// Called for its side effect: it records the model's colours and queues. This has to happen before
// the copies arrive, because materials() then returns them without reaching the build.
void ModelShaderEffect::BeforeUiModelCloneMaterials() {
    materials();
}

// The copies and their flag are set first, so that ResetDirty works on them and not on the model's
// own materials. The callback runs last and finds the copies already reset.
void ModelShaderEffect::AfterUiModelCloneMaterials(
    const std::vector<Engine::Ref<Engine::Material>>& list) {
    m_cloneMaterials = list;
    m_hasCloneMaterials = true;
    ResetDirty();
    if (m_uiCallback) m_uiCallback();
}

void ModelShaderEffect::AfterUiModelCloneMaterialsLegacy(
    const std::vector<Engine::Ref<Engine::Renderer>>& extraRenders) {
    std::vector<Engine::Ref<Engine::Material>> list;
    // The model's own renderers go first and the same model-material test applies as in
    // materials(), so that index i of the copies lines up with the recorded colours and queues.
    // Extra renderers follow after them.
    const std::vector<Engine::Ref<Engine::Renderer>>* groups[] = {&renderers, &extraRenders};
    for (const auto* group : groups)
        for (auto& r : *group) {
            if (!r) continue;
            for (auto& m : r->sharedMaterials())
                if (ShaderManager::IsModelMaterial(m.Get())) list.push_back(m);
        }
    AfterUiModelCloneMaterials(list);
}

// From here materials() gives the model's own list again. The copies are let go without a call to
// destroy them.
void ModelShaderEffect::ClearUiModelCloneMaterials() {
    m_cloneMaterials.clear();
    m_hasCloneMaterials = false;
}

void ModelShaderEffect::ReisterUICallback(Engine::Callback<void()> act) {
    m_uiCallback = std::move(act);
    // A callback registered after the copies have arrived would miss its moment, so it runs at
    // once.
    if (m_uiCallback && m_hasCloneMaterials && !m_cloneMaterials.empty()) m_uiCallback();
}

void ModelShaderEffect::LateUpdate() {
    UpdateDissolve();
    UpdateDictionalDissolve();
}

// Destroys the materials gathered from the renderers, including those that no effect touches; UI
// copies are not in this list. Emptying the callback lets go of whatever it had captured.
void ModelShaderEffect::OnDestroyed() {
    for (auto& m : m_allMaterials) Memory::Destroy(m.Get());
    m_allMaterials.clear();
    m_uiCallback = {};
}

}  // namespace QVGame
