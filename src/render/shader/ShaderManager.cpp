/*
 * Keeps shaders and one shared material for each in maps keyed by shader name, along with the
 * scene colour, in a single process-wide State. AddAll or AddOne first runs Init, which sets the
 * starting uniforms and textures, and then registers; CreateMaterial and SetLimitShaderLOD look
 * shaders up through Get, which raises on an unknown name. Code that needs the filled registry
 * waits with OnInited. Clear drops the shaders and destroys the shared materials, yet leaves the
 * global values, the scene colour and queued callbacks in place.
 */
#include "render/shader/ShaderManager.h"

#include <algorithm>
#include <map>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "graphics/Texture2D.h"
#include "render/post/CommandBufferEx.h"
#include "render/shader/ShaderGlobalColorBlend.h"
#include "render/shader/ShaderIDs.h"
#include "render/shader/ShaderKeywords.h"
#include "resources/GameResources.h"

namespace QVGame {
namespace {

// The development default; release builds are configured with the key of their bundle.
const char kDevelopmentKey[] = "QVShader10";

struct State {
    std::string key = kDevelopmentKey;
    // White, the same value InitGlobalUniforms gives the shader property, so both agree from the
    // start.
    Engine::Color m_sceneColor{1, 1, 1, 1};
    int m_sceneColorMixture = ShaderGlobalColorBlend::Normal;
    std::map<std::string, Engine::Ref<Engine::Shader>> m_shaders;
    std::map<std::string, Engine::Ref<Engine::Material>> m_materials;
    std::vector<Engine::Callback<void()>> m_onInitedCallbacks;
    bool hasInitGlobal = false, hasInited = false;
    // The six global textures, bound once found among the always-loaded assets.
    Engine::Ref<Engine::Texture2D> m_globalDefromTex, m_globalStoneTex, m_dissolveTex, m_distortTex,
        m_rainRippleTex, m_rainWaveTex;
};

// Built on first use, so it does not depend on the order of static initialisation, and never
// deleted, so its engine references are not released during static destruction at exit.
State& S() {
    static auto* s = new State();
    return *s;
}

}  // namespace

const std::string& ShaderManager::key() {
    return S().key;
}

void ShaderManager::key(const std::string& value) {
    S().key = value;
}

bool ShaderManager::hasInitGlobal() {
    return S().hasInitGlobal;
}

bool ShaderManager::hasInited() {
    return S().hasInited;
}

// Overwrites an existing entry and reads the name without a null check, so callers test for both
// first.
void ShaderManager::Register(Engine::Shader* shader) {
    S().m_shaders[shader->name()] = shader;
}

bool ShaderManager::AddOne(Engine::Shader* shader) {
    Init();
    if (!shader) throw Engine::ArgumentError("ShaderManager.AddOne: shader is null");
    if (S().m_shaders.count(shader->name())) return false;
    Register(shader);
    return true;
}

void ShaderManager::AddAll(std::optional<std::vector<Engine::Ref<Engine::Shader>>> shaderList) {
    Init();
    if (!shaderList) throw Engine::ArgumentError("ShaderManager.AddAll: shaderList is null");
    for (auto& s : *shaderList)
        if (s && !S().m_shaders.count(s->name())) Register(s.Get());
    // Set before the callbacks run, so an OnInited call made inside one executes at once instead
    // of joining the queue.
    S().hasInited = true;
    // A callback may queue another or raise; the queue is emptied only after all have run.
    for (size_t i = 0; i < S().m_onInitedCallbacks.size(); ++i) {
        // A copy, because a push onto the vector during the call could move its elements and leave
        // a reference dangling.
        Engine::Callback<void()> cb = S().m_onInitedCallbacks[i];
        cb();
    }
    // Not reached when a callback raises: the next AddAll then runs the queue from the first entry
    // again, including those that had already finished.
    S().m_onInitedCallbacks.clear();
}

void ShaderManager::OnInited(Engine::Callback<void()> callback) {
    if (S().hasInited) {
        callback();
        return;
    }
    S().m_onInitedCallbacks.push_back(std::move(callback));
}

// Pointers obtained from GetMaterialInstance must not be used after this. hasInitGlobal stays
// true, so refilling the registry does not reset the global uniforms.
void ShaderManager::Clear() {
    CommandBufferEx::Clear();
    S().m_shaders.clear();
    for (auto& [name, m] : S().m_materials) Memory::Destroy(m.Get());
    S().m_materials.clear();
    S().hasInited = false;
}

bool ShaderManager::HasShader(const std::string& name) {
    return S().m_shaders.count(name) > 0;
}

Engine::Shader* ShaderManager::Get(const std::string& name) {
    auto it = S().m_shaders.find(name);
    if (it != S().m_shaders.end()) return it->second.Get();
    qv::LogWarning("现有shader列表：");
    for (auto& [n, s] : S().m_shaders)
        qv::LogWarning(qv::FormatN("{0}: {1}", n, s ? s->name() : std::string("null")));
    throw Engine::ArgumentError(qv::FormatN("Can not find the shader ({0})", name));
}

Engine::Ref<Engine::Material> ShaderManager::CreateMaterial(const std::string& name) {
    Engine::Shader* shader = Get(name);
    // The registry can still hold an entry whose engine object has been destroyed; Get returns it,
    // so validity is tested here.
    if (!Engine::Object::IsValid(shader)) return nullptr;
    return Engine::Ref<Engine::Material>(new Engine::Material(shader));
}

Engine::Material* ShaderManager::GetMaterialInstance(const std::string& name) {
    auto it = S().m_materials.find(name);
    if (it != S().m_materials.end() && it->second) return it->second.Get();
    Engine::Ref<Engine::Material> m = CreateMaterial(name);
    // A null result is not stored, so a later call tries again. The map's reference keeps the
    // material alive after the local one goes.
    if (m) S().m_materials[name] = m;
    return m.Get();
}

void ShaderManager::SetLimitShaderLOD(const std::string& name, int lod) {
    if (Engine::Shader* s = Get(name)) s->maximumLOD(lod);
}

void ShaderManager::SetKeywordEnabled(const std::string& keyword, bool enabled) {
    enabled ? Engine::Shader::EnableKeyword(keyword) : Engine::Shader::DisableKeyword(keyword);
}

void ShaderManager::SetKeywordEnabled(const std::string& keyword, bool enabled,
                                      Engine::Material* material) {
    if (!Engine::Object::IsValid(material)) return;
    enabled ? material->EnableKeyword(keyword) : material->DisableKeyword(keyword);
}

// The substring test decides: "Hidden/QV/ModelOutline" passes and "QV/Scene" does not. The three
// exact names contain "QV/Model" as well.
bool ShaderManager::IsModelShaderName(const std::string& name) {
    return name == "Hidden/QV/ModelBaseStencilShadow" || name == "QV/ModelBase" ||
           name == "QV/ModelOutline" || name.find("QV/Model") != std::string::npos;
}

bool ShaderManager::IsModelShdaer(Engine::Shader* shader) {
    return Engine::Object::IsValid(shader) && IsModelShaderName(shader->name());
}

bool ShaderManager::IsModelMaterial(Engine::Material* material) {
    return Engine::Object::IsValid(material) && IsModelShdaer(material->shader());
}

// Checks the property alone, not the shader's name. HasProperty comes first so that GetInt is
// asked only where "_Mode" exists.
bool ShaderManager::IsTransparentModelMaterial(Engine::Material* material) {
    return Engine::Object::IsValid(material) && material->HasProperty("_Mode") &&
           material->GetInt("_Mode") > 1;
}

bool ShaderManager::IsGLDeviceType() {
    int t = Engine::Graphics::deviceType();
    return t == 17 || t == 8 || t == 11;
}

// Except in the default mode the result builds on the stored colour, so repeated calls accumulate:
// from white, two Mul calls with 0.5 in each channel leave 0.5, then 0.25. Switch to Normal to
// replace the colour outright.
void ShaderManager::SetGlobalColor(const Engine::Color& c) {
    Engine::Color s = S().m_sceneColor;
    switch (S().m_sceneColorMixture) {
        case ShaderGlobalColorBlend::Add:
            s = MaxColor({1, 1, 1, 1}, {s.r + c.r, s.g + c.g, s.b + c.b, s.a + c.a});
            break;
        case ShaderGlobalColorBlend::Mul:
            s = {s.r * c.r, s.g * c.g, s.b * c.b, s.a * c.a};
            break;
        case ShaderGlobalColorBlend::Dark:
            // A channel can only fall or stay in this mode: 0.6 followed by 0.8 remains 0.6.
            s = MinColor(s, c);
            break;
        default:
            s = c;
            break;
    }
    S().m_sceneColor = s;
    Engine::Shader::SetGlobalColor(ShaderIDs::SceneColor, s);
}

Engine::Color ShaderManager::GetGlobalColor() {
    return S().m_sceneColor;
}

Engine::Color ShaderManager::GetRealGlobalColor() {
    return Engine::Shader::GetGlobalColor("_SceneColor");
}

void ShaderManager::SetGlobalColorBlend(int mode) {
    S().m_sceneColorMixture = mode;
}

int ShaderManager::GetGlobalColorBlend() {
    return S().m_sceneColorMixture;
}

Engine::Color ShaderManager::MaxColor(const Engine::Color& a, const Engine::Color& b) {
    return {std::max(a.r, b.r), std::max(a.g, b.g), std::max(a.b, b.b), std::max(a.a, b.a)};
}

Engine::Color ShaderManager::MinColor(const Engine::Color& a, const Engine::Color& b) {
    return {std::min(a.r, b.r), std::min(a.g, b.g), std::min(a.b, b.b), std::min(a.a, b.a)};
}

void ShaderManager::Init() {
    if (S().hasInitGlobal) return;
    InitGlobalUniforms();
    // Set last, so an exception inside leaves the flag clear and the next Init repeats the work.
    S().hasInitGlobal = true;
}

void ShaderManager::InitGlobalUniforms() {
    Engine::Shader::SetGlobalColor(ShaderIDs::SceneColor, {1, 1, 1, 1});
    Engine::Shader::SetGlobalFloat(ShaderIDs::AlphaToMask, 0);
    SetKeywordEnabled(ShaderKeywords::QV_APLHA_TO_MASK, false);
    InitGlobalSamplers();
}

void ShaderManager::InitGlobalSamplers() {
    struct Slot {
        // A reference into State, so assigning through a slot fills the member itself.
        Engine::Ref<Engine::Texture2D>& texture;
        const char* path;
        int property;
    };
    auto& st = S();
    const Slot slots[] = {
        {st.m_globalDefromTex, "Assets/GameResources/Textures/GlobalDefromTex.png",
         ShaderIDs::GlobalDefromTex},
        {st.m_globalStoneTex, "Assets/GameResources/Textures/GlobalStoneTex.jpg",
         ShaderIDs::GlobalStoneTex},
        {st.m_dissolveTex, "Assets/GameResources/Textures/DissolveNoiseTex.png",
         ShaderIDs::DissolveTex},
        {st.m_distortTex, "Assets/GameResources/Textures/DistortTex.png",
         ShaderIDs::DistortNoiseTex},
        {st.m_rainRippleTex, "Assets/GameResources/Textures/RainRippleTex.png",
         ShaderIDs::RainRippleTex},
        {st.m_rainWaveTex, "Assets/GameResources/Textures/RainWaveTex.png", ShaderIDs::RainWaveTex},
    };
    for (const Slot& slot : slots) {
        // Skips textures already held; one whose object was destroyed fails the test and is loaded
        // again.
        if (Engine::Object::IsValid(slot.texture.Raw())) continue;
        // A missing one is tried again at the next call.
        auto* texture = GameResources::Load<Engine::Texture2D>(slot.path);
        if (!texture) continue;
        slot.texture = Engine::Ref<Engine::Texture2D>(texture);
        Engine::Shader::SetGlobalTexture(slot.property, texture);
    }
}

}  // namespace QVGame
