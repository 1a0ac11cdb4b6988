#pragma once
// The registry of the game's shaders by name, with one shared material per shader, and the
// global shading state it owns: the scene colour and its blend mode, global keywords and the
// first global values. The resource loader fills it with AddAll (or AddOne) and empties it with
// Clear for a restart; everything else asks it for shaders by name. Get of an unregistered name
// logs the registry and raises "Can not find the shader ({0})"; CreateMaterial,
// GetMaterialInstance and SetLimitShaderLOD pass that on. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "base/Callback.h"
#include "base/Maths.h"
#include "graphics/Material.h"
#include "graphics/Shader.h"

namespace QVGame {

class ShaderManager {
public:
    // The XXTEA key of the shader bundle, ten characters: a setting with a development
    // default that the build's configuration replaces. The registry never uses it; never logged.
    QV_PROPERTY static const std::string& key();
    QV_PROPERTY static void key(const std::string& value);
    // The first global values were set (once per process).
    QV_PROPERTY static bool hasInitGlobal();
    // AddAll filled the registry since the last Clear.
    QV_PROPERTY static bool hasInited();

    // False when the name is taken (the first registration stays).
    static bool AddOne(Engine::Shader* shader);
    // Registers every shader whose name is free, marks the registry filled and runs the queued
    // callbacks in order. A callback that raises ends the call and leaves the whole queue.
    static void AddAll(std::optional<std::vector<Engine::Ref<Engine::Shader>>> shaderList);
    // At once when filled, else at the next AddAll.
    static void OnInited(Engine::Callback<void()> callback);
    // Forgets the shaders, destroys the shared materials and the blit helpers' copy material.
    static void Clear();
    static bool HasShader(const std::string& name);
    static Engine::Shader* Get(const std::string& name);
    // A new material, owned by the caller; none when the registered shader no longer exists.
    static Engine::Ref<Engine::Material> CreateMaterial(const std::string& name);
    // The registry's shared material of the shader, made on first use.
    static Engine::Material* GetMaterialInstance(const std::string& name);
    static void SetLimitShaderLOD(const std::string& name, int lod);
    static void SetKeywordEnabled(const std::string& keyword, bool enabled);
    // Nothing when the material is missing.
    static void SetKeywordEnabled(const std::string& keyword, bool enabled,
                                  Engine::Material* material);

    static bool IsModelShaderName(const std::string& name);
    static bool IsModelShdaer(Engine::Shader* shader);
    static bool IsModelMaterial(Engine::Material* material);
    // "_Mode" above 1.
    static bool IsTransparentModelMaterial(Engine::Material* material);
    QV_PROPERTY static bool IsGLDeviceType();

    // Combines the colour into the stored one by the blend mode and sets "_SceneColor".
    static void SetGlobalColor(const Engine::Color& color);
    static Engine::Color GetGlobalColor();
    // "_SceneColor" as the shaders see it now.
    static Engine::Color GetRealGlobalColor();
    // Any integer; values other than Add, Mul and Dark act as Normal.
    static void SetGlobalColorBlend(int mode);
    static int GetGlobalColorBlend();
    static Engine::Color MaxColor(const Engine::Color& a, const Engine::Color& b);
    static Engine::Color MinColor(const Engine::Color& a, const Engine::Color& b);

    // InitGlobalUniforms, once per process.
    static void Init();
    static void InitGlobalUniforms();
    // Binds the global textures of the always-loaded assets that it does not hold yet.
    static void InitGlobalSamplers();

private:
    static void Register(Engine::Shader* shader);
};

}  // namespace QVGame
