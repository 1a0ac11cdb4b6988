#pragma once
// Loading assets of an open bundle off the main thread: a worker reads and decodes the payloads
// (an image to pixels); the objects are made on the main thread in a later frame. Reading asset
// or allAssets before then finishes the load at once. asset is the first result or null;
// allAssets every result (for one asset: that asset). A bundle unloaded meanwhile gives none.
#include <memory>
#include <vector>

#include "scene/AsyncOperation.h"
#include "scene/Object.h"

namespace Engine {

class AssetBundle;
struct AssetJob;

class AssetBundleRequest : public AsyncOperation {
public:
    ~AssetBundleRequest() override;
    QV_PROPERTY Object* asset();
    QV_PROPERTY std::vector<Ref<Object>> allAssets();

    QV_HIDDEN explicit AssetBundleRequest(std::shared_ptr<AssetJob> job);

protected:
    void Poll() override;
    void Finish() override;

private:
    void Apply();
    std::shared_ptr<AssetJob> job_;
    std::vector<Ref<Object>> results_;
};

}  // namespace Engine
