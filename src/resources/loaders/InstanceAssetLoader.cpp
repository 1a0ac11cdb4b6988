/*
 * Makes a private copy of a shared asset. Execute starts an AssetLoader for the same paths, its
 * callback instantiates the delivered node under the parent from the arguments, and the copy
 * becomes this loader's result. DoDispose destroys that copy and releases the asset loader.
 */
#include "resources/loaders/InstanceAssetLoader.h"

#include "core/Logger.h"
#include "resources/loaders/AssetLoader.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame {

InstanceAssetLoader::InstanceAssetLoader() {}

InstanceAssetLoader::~InstanceAssetLoader() {}

std::string InstanceAssetLoader::LOG_TAG() const {
    return "InstanceAssetLoader";
}

float InstanceAssetLoader::progress() const {
    return m_assetLoader ? m_assetLoader->progress() : 0.0f;
}

void InstanceAssetLoader::Execute() {
    // A repeated Execute does nothing, so one loader makes at most one instance.
    if (loadingState() != EState::Init || isDisposed()) return;
    Start();
}

AssetLoader* InstanceAssetLoader::assetLoader() const {
    return m_assetLoader.Get();
}

Engine::Object* InstanceAssetLoader::instanceAsset() const {
    return resultObject();
}

void InstanceAssetLoader::Start() {
    SetState(EState::Start);
    Engine::Ref<LoaderArgs> assetArgs(new LoaderArgs);
    if (auto* own = args()) {
        // The parent is not passed on; the callback reads it from this loader's own arguments.
        assetArgs->type = own->type;
        assetArgs->loadAll = own->loadAll;
    }
    SetState(EState::Loading);
    // The callback holds this reference, which keeps the loader alive until the asset arrives.
    Engine::Ref<InstanceAssetLoader> self(this);
    // The asset loader may deliver inside this call (a finished Sync loader).
    m_assetLoader = BaseLoader::Load<AssetLoader>(
        assetBundlePath(), assetPath(),
        LoadAssetCallback([self](Engine::Object* asset) { self->OnAssetLoaderCallback(asset); }),
        CombinedStartDownloadCallback(), loadMode(), false, assetArgs.Raw());
}

void InstanceAssetLoader::OnAssetLoaderCallback(Engine::Object* asset) {
    if (isCompleted() || isDisposed()) return;
    // Disposal was requested during the load, so it finishes with null and makes no copy.
    if (isReadyDisposed()) return OnFinish(nullptr);
    auto* original = dynamic_cast<Engine::Node*>(asset);
    if (!original) {
        if (asset) Logger::LogError("Can't instantiate " + asset->name() + ", it is no node");
        OnFinish(nullptr);
        Logger::LogWarning("Error on AssetLoader loaded: " + GetUniqueKey());
        return;
    }
    Engine::Transform* parent = args() ? args()->parent.Get() : nullptr;
    Engine::Ref<Engine::Node> copy = Engine::Node::Instantiate(original, parent);
    copy->name(original->name());
    LogVerbose("[" + LOG_TAG() + "] created: \n" + assetPath());
    OnFinish(copy.Get());
}

void InstanceAssetLoader::DoDispose() {
    if (isDisposed()) return;
    if (Engine::Ref<Engine::Object> instance = resultObject())
        Engine::Object::Destroy(instance.Get());
    BaseLoader::DoDispose();
    // The member is emptied before Release runs, while the local reference keeps the asset loader
    // alive through the call.
    if (auto loader = std::move(m_assetLoader)) loader->Release();
    m_assetLoader = nullptr;
}

}  // namespace QVGame
