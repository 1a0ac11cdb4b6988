#pragma once
// The opening of a bundle off the main thread: a worker reads and checks the index; the bundle
// object is made on the main thread in a later frame. Reading assetBundle before then finishes
// the opening at once. Null for a damaged or missing bundle.
#include <memory>

#include "scene/AsyncOperation.h"

namespace Engine {

class AssetBundle;
struct CreateJob;

class AssetBundleCreateRequest : public AsyncOperation {
public:
    ~AssetBundleCreateRequest() override;
    QV_PROPERTY AssetBundle* assetBundle();

    QV_HIDDEN explicit AssetBundleCreateRequest(std::shared_ptr<CreateJob> job);

protected:
    void Poll() override;
    void Finish() override;

private:
    void Apply();
    std::shared_ptr<CreateJob> job_;
    Ref<AssetBundle> bundle_;
};

}  // namespace Engine
