/*
 * Keeps the process-wide table of asset kinds behind one mutex, with the built-in kinds put in on
 * first use, so a static initialiser may register before anything else has touched the table.
 */
#include "assets/AssetKinds.h"

#include <map>
#include <mutex>

namespace Engine {

// TextAsset, Template and Data, in BuiltInKinds.cpp.
void RegisterBuiltInKinds(std::map<std::string, std::shared_ptr<const AssetKind>>& kinds);

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AssetKind>> kinds;
};

Registry& Kinds() {
    static Registry* r = [] {
        auto* made = new Registry();  // never destroyed: workers may look kinds up at exit
        RegisterBuiltInKinds(made->kinds);
        return made;
    }();
    return *r;
}

}  // namespace

void AssetKinds::Register(const std::string& kind, AssetKind description) {
    auto& r = Kinds();
    std::lock_guard lock(r.mutex);
    // Swaps the pointer, not the description, so a caller still holding the earlier one from Find
    // can go on using it.
    r.kinds[kind] = std::make_shared<const AssetKind>(std::move(description));
}

std::shared_ptr<const AssetKind> AssetKinds::Find(const std::string& kind) {
    auto& r = Kinds();
    std::lock_guard lock(r.mutex);
    auto it = r.kinds.find(kind);
    return it == r.kinds.end() ? nullptr : it->second;
}

}  // namespace Engine
