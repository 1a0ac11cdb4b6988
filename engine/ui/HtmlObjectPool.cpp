/*
 * Keeps spare loaders in one list used as a stack: Return clears a loader and pushes it, Take pops
 * the latest usable one or creates a new one.
 */
#include "ui/HtmlObjectPool.h"

#include <algorithm>
#include <vector>

namespace UI {
namespace {

std::vector<Engine::Ref<Loader>>& Spares() {
    // Never destroyed: texts freed during exit still give their loaders back.
    static auto* spares = new std::vector<Engine::Ref<Loader>>();
    return *spares;
}

}  // namespace

int HtmlObjectPool::count() {
    return int(Spares().size());
}

void HtmlObjectPool::Trim(int count) {
    auto& spares = Spares();
    const size_t keep = size_t(std::max(count, 0));
    while (spares.size() > keep) {
        // Taken off the list before Dispose, so the pool no longer holds it while disposal runs.
        Engine::Ref<Loader> loader = std::move(spares.back());
        spares.pop_back();
        if (loader.Get()) loader->Dispose();
    }
}

Engine::Ref<Loader> HtmlObjectPool::Take() {
    auto& spares = Spares();
    while (!spares.empty()) {
        Engine::Ref<Loader> loader = std::move(spares.back());
        spares.pop_back();
        if (loader.Get() && !loader->isDisposed()) return loader;
    }
    return Engine::Ref<Loader>(Loader::Create());
}

// Call it once per Take: a loader listed twice would be handed to two texts.
void HtmlObjectPool::Return(Loader* loader) {
    if (!loader || !loader->IsAlive() || loader->isDisposed()) return;
    loader->url("");
    loader->SetSize(0, 0);
    loader->alpha(1);
    Spares().emplace_back(loader);
}

}  // namespace UI
