// The shader bundle: loaded at launch with the shader key and kept for good; its shaders reach
// the registry when Lua asks for them.
#include "assets/AssetBundle.h"
#include "assets/AssetBundleRequest.h"
#include "base/Format.h"
#include "core/Logger.h"
#include "core/ProfilerWatcher.h"
#include "graphics/Shader.h"
#include "graphics/ShaderVariantCollection.h"
#include "render/shader/ShaderKeywords.h"
#include "render/shader/ShaderManager.h"
#include "resources/ResourceLoader.h"
#include "update/ResourceFileBook.h"

namespace QVGame {
namespace {

// A static inside a function is built on first use, so it does not depend on the order in which
// static objects of other files start. Null means that no loader is held.
Engine::Ref<AssetBundleLoader>& ShaderLoader() {
    static Engine::Ref<AssetBundleLoader> loader;
    return loader;
}

// There is one slot, so a later LoadAllShaders replaces a callback that is still waiting.
Engine::Callback<void()>& ShadersLoaded() {
    static Engine::Callback<void()> callback;
    return callback;
}

// The bundle held by the kept loader, or null with the error logged.
Engine::AssetBundle* ShaderBundle() {
    // Loads the bundle on first need and returns at once while a loader is held. A held loader may
    // still have no bundle, hence the second test below.
    ResourceLoader::LoadShaderBundle();
    Engine::AssetBundle* bundle = ShaderLoader() ? ShaderLoader()->assetBundle() : nullptr;
    if (!bundle)
        Logger::LogError("No shader asset bundle, please check the shader bundle resource!");
    return bundle;
}

// The shaders are added and the keyword set before the callback runs, so the callback can already
// rely on both.
void Register(const std::vector<Engine::Ref<Engine::Shader>>& shaders) {
    ShaderManager::AddAll(shaders);
    Engine::Shader::EnableKeyword(ShaderKeywords::QV_SHADOW_OFF);
    Logger::Log(qv::FormatN("shader加载完成，共{0}个", shaders.size()));
    // The slot is emptied before the call, so a callback that starts another LoadAllShaders can
    // store its own without losing it here.
    auto callback = std::move(ShadersLoaded());
    ShadersLoaded() = nullptr;
    if (callback) callback();
}

std::vector<Engine::Ref<Engine::Shader>> ShadersOf(
    const std::vector<Engine::Ref<Engine::Object>>& assets) {
    std::vector<Engine::Ref<Engine::Shader>> out;
    // The cast gives null for an asset that is no Shader, so the result keeps the length and order
    // of the input.
    for (const auto& a : assets) out.emplace_back(dynamic_cast<Engine::Shader*>(a.Raw()));
    return out;
}

}  // namespace

void ResourceLoader::LoadShaderBundle() {
    // Only a held loader stops the work; if an earlier attempt gave null, the next call tries
    // again.
    if (ShaderLoader()) return;
    Logger::Log("加载shader bundle...");
    // When listed, shaders_uwa takes precedence and is opened with an empty key; the other bundle
    // gets the key of ShaderManager.
    const bool uwa = ResourceFileBook::instance()->IsResourceExist("shaders/shaders_uwa");
    auto* loader = uwa ? LoadAssetBundleSync("shaders/shaders_uwa", nullptr, nullptr, false, "", 0)
                       : LoadAssetBundleSync("shaders/shaders", nullptr, nullptr, false,
                                             ShaderManager::key(), 0);
    ShaderLoader() = Engine::Ref<AssetBundleLoader>(loader);
    if (loader) loader->MarkAsPersistent();
}

void ResourceLoader::ReleaseShaderBundle() {
    // The local reference keeps the loader alive until ForceDispose has returned. A callback still
    // waiting is dropped below without being called.
    if (auto loader = std::move(ShaderLoader())) loader->ForceDispose();
    ShaderLoader() = nullptr;
    ShadersLoaded() = nullptr;
}

void ResourceLoader::LoadAllShaders(bool isSync, Engine::Callback<void()> onLoadedCallback) {
    Engine::AssetBundle* bundle = ShaderBundle();
    if (!bundle) {
        // The callback runs even without a bundle, so a caller waiting for it can go on, though no
        // shader was registered.
        if (onLoadedCallback) onLoadedCallback();
        return;
    }
    // Stored before either branch because Register takes the callback from the slot, both at once
    // and in the later handler.
    ShadersLoaded() = onLoadedCallback;
    if (isSync) {
        ProfilerWatcher::Begin("LoadAllShaders");
        auto shaders = ShadersOf(bundle->LoadAllAssets(Engine::TypeOf<Engine::Shader>()));
        ProfilerWatcher::EndAndPrint(qv::LogType::Log);
        Register(shaders);
        return;
    }
    // The poll queue keeps the request until it has raised `completed`; a handler that held
    // it would keep it for good.
    bundle->LoadAllAssetsAsync(Engine::TypeOf<Engine::Shader>())
        ->completed.Add([](Engine::AsyncOperation* done) {
            if (!ShaderLoader()) return;  // cleared meanwhile
            Register(ShadersOf(static_cast<Engine::AssetBundleRequest*>(done)->allAssets()));
        });
}

void ResourceLoader::LoadShader(const std::string& shaderAssetPath, bool isSync) {
    Engine::AssetBundle* bundle = ShaderBundle();
    if (!bundle) return;
    // The path is captured by value, as the handler of the async request runs after this call has
    // returned.
    auto add = [shaderAssetPath](Engine::Object* found) {
        if (auto* shader = dynamic_cast<Engine::Shader*>(found))
            ShaderManager::AddOne(shader);
        else
            Logger::LogWarning(
                qv::FormatN("No shader in bundle with the name {0}", shaderAssetPath));
    };
    if (isSync) {
        ProfilerWatcher::Begin("load shader " + shaderAssetPath);
        add(bundle->LoadAsset(shaderAssetPath, Engine::TypeOf<Engine::Shader>()));
        ProfilerWatcher::EndAndPrint(qv::LogType::Log);
        return;
    }
    bundle->LoadAssetAsync(shaderAssetPath, Engine::TypeOf<Engine::Shader>())
        ->completed.Add([add](Engine::AsyncOperation* done) {
            add(static_cast<Engine::AssetBundleRequest*>(done)->asset());
        });
}

// Unlike ShaderBundle this neither loads nor logs: it gives null until LoadShaderBundle has
// produced a bundle.
Engine::AssetBundle* ResourceLoader::GetShaderAssetBundle() {
    return ShaderLoader() ? ShaderLoader()->assetBundle() : nullptr;
}

void ResourceLoader::WarmUpShaderVariants(const std::string& svcName) {
    Engine::AssetBundle* bundle = GetShaderAssetBundle();
    auto* collection = bundle ? dynamic_cast<Engine::ShaderVariantCollection*>(bundle->LoadAsset(
                                    svcName, Engine::TypeOf<Engine::ShaderVariantCollection>()))
                              : nullptr;
    // Nothing happens, and nothing is logged, when the shader bundle is not loaded, the name is
    // unknown or the asset has another type. A collection that is already warm is skipped.
    if (collection && !collection->isWarmedUp()) collection->WarmUp();
}

}  // namespace QVGame
