#include "resources/ui/AtlasLoader.h"

#include <filesystem>

#include "base/Format.h"
#include "core/Logger.h"
#include "resources/ui/UITextureManager.h"

namespace QVGame {

AtlasLoader::AtlasLoader() = default;
AtlasLoader::~AtlasLoader() = default;

void AtlasLoader::LoadExternal() {
    auto* cache = UITextureManager::instance();
    if (!cache) {
        OnExternalLoadFailed();
        return;
    }
    const std::string current = url();
    const std::string prefix = cache->GetSinglePrefix();
    // Once only, and never for an empty prefix (which every url would begin with).
    if (!rewriting_ && !prefix.empty() && current.rfind(prefix, 0) == 0) {
        std::string rest = current;
        for (size_t at; (at = rest.find(prefix)) != std::string::npos;)
            rest.erase(at, prefix.size());
        const std::filesystem::path p(rest);
        const std::string base =
            p.has_parent_path() ? (p.parent_path() / p.stem()).string() : p.stem().string();
        rewriting_ = true;
        url(qv::FormatN("{0}{1}.ab|{2}", cache->GetSingleTag(), base, rest));
        rewriting_ = false;
        return;
    }
    Engine::Ref<AtlasLoader> self(this);
    cache->LoadTexture(
        current, [self](std::string u, UI::UiTexture* t) { self->OnLoadSuccess(u, t); },
        [self](std::string u, std::string e) { self->OnLoadFailed(u, e); }, asyncLoading(),
        assetType());
}

void AtlasLoader::FreeExternal(UI::UiTexture* texture) {
    (void)texture;
    const std::string u = url();
    if (u.empty() || u.rfind("ui://", 0) == 0) return;
    if (auto* cache = UITextureManager::instance()) cache->UnloadTexture(u, name());
}

void AtlasLoader::OnLoadSuccess(const std::string& u, UI::UiTexture* tex) {
    // Two requests of one url (A, then B, then A again while A loads) both succeed: the second
    // finds the texture shown already and gives its reference back.
    if (!isDisposed() && u == url() && texture() != tex) {
        OnExternalLoadSuccess(tex);
        return;
    }
    if (auto* cache = UITextureManager::instance()) cache->UnloadTexture(u, name());
}

void AtlasLoader::OnLoadFailed(const std::string& u, const std::string& error) {
    (void)error;  // the cache logged it
    if (isDisposed()) return;
    Logger::LogWarning(qv::FormatN("OnLoadFailed===> {0}", u));
    if (u == url()) OnExternalLoadFailed();
}

}  // namespace QVGame
