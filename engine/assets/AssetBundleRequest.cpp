/*
 * Makes the objects of an asset load on the main thread once the worker has decoded their
 * payloads. Poll and Finish both end in Apply, which empties job_, so neither may run after it.
 */
#include "assets/AssetBundleRequest.h"

#include "assets/BundleState.h"

namespace Engine {

AssetBundleRequest::AssetBundleRequest(std::shared_ptr<AssetJob> job) : job_(std::move(job)) {
    Begin();
}

AssetBundleRequest::~AssetBundleRequest() = default;

Object* AssetBundleRequest::asset() {
    Complete();
    return results_.empty() ? nullptr : results_.front().Get();
}

std::vector<Ref<Object>> AssetBundleRequest::allAssets() {
    Complete();
    std::vector<Ref<Object>> out;
    // A result destroyed since the load tests as null and is left out.
    for (auto& o : results_)
        if (o) out.push_back(o);
    return out;
}

void AssetBundleRequest::Poll() {
    if (job_->job->Done()) return Apply();
    if (job_->total > 0)
        SetProgress(float(job_->finished.load(std::memory_order_relaxed)) / float(job_->total));
}

void AssetBundleRequest::Finish() {
    job_->job->Wait();
    Apply();
}

void AssetBundleRequest::Apply() {
    auto job = std::move(job_);
    AssetBundle* bundle = job->bundle.Get();
    if (bundle) {
        auto& s = bundle->state();
        for (auto& d : job->decoded)
            if (s.index) s.Create(d);
        for (int e : job->wanted) {
            // Tested before each entry: if the index goes away partway, the results collected so
            // far are kept.
            if (!s.index) break;
            if (Object* o = s.LoadEntry(e)) results_.emplace_back(o);
        }
    }
    Done();
}

}  // namespace Engine
