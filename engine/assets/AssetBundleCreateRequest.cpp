/*
 * Turns a worker's finished index read into an open bundle on the main thread. Poll and Finish
 * both end in Apply, which empties job_, so neither may run after it.
 */
#include "assets/AssetBundleCreateRequest.h"

#include "assets/BundleState.h"
#include "base/Log.h"

namespace Engine {

AssetBundleCreateRequest::AssetBundleCreateRequest(std::shared_ptr<CreateJob> job)
    : job_(std::move(job)) {
    Begin();
}

AssetBundleCreateRequest::~AssetBundleCreateRequest() = default;

AssetBundle* AssetBundleCreateRequest::assetBundle() {
    Complete();
    return bundle_.Get();
}

void AssetBundleCreateRequest::Poll() {
    if (job_->job->Done()) Apply();
}

void AssetBundleCreateRequest::Finish() {
    job_->job->Wait();
    Apply();
}

void AssetBundleCreateRequest::Apply() {
    auto job = std::move(job_);
    // A job without an index carries the reason in error.
    if (job->index)
        bundle_ = BundleState::Open(std::move(job->opened), std::move(*job->index), job->where);
    else
        qv::LogWarning("AssetBundle " + job->where + ": " + job->error);
    Done();
}

}  // namespace Engine
