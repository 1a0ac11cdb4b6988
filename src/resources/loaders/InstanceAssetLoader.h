#pragma once
// Instantiates an asset under a parent: it requests the asset's shared AssetLoader and copies
// what it delivers. Every request gets its own instance loader (it is in no cache table), and
// disposing it destroys the instance; the asset stays cached with its bundle. Main thread only.
#include <string>

#include "resources/loaders/BaseLoader.h"

namespace QVGame {

class AssetLoader;

class InstanceAssetLoader : public BaseLoader {
public:
    InstanceAssetLoader();
    ~InstanceAssetLoader() override;

    std::string LOG_TAG() const override;
    float progress() const override;
    void Execute() override;

    QV_PROPERTY AssetLoader* assetLoader() const;
    QV_PROPERTY Engine::Object* instanceAsset() const;

protected:
    void DoDispose() override;

private:
    void Start();
    void OnAssetLoaderCallback(Engine::Object* asset);

    Engine::Ref<AssetLoader> m_assetLoader;
};

}  // namespace QVGame
