/*
 * Keeps one resources object per animation guid and gets its bone texture by one of three ways.
 * Register finds or makes the object, adds the component and its culling sphere, then builds the
 * texture from the component's own bytes, reuses the one already there, or asks the loader. A
 * loaded asset comes back through OnTextureArrived, which finds the object by guid again and
 * passes the texture to its components. Unregister undoes the registration and destroys the object
 * when its last component leaves.
 */
#include "models/gpuskinning/GPUSkinningPlayerMonoManager.h"

#include <algorithm>

#include "base/Log.h"
#include "core/Memory.h"
#include "models/gpuskinning/GPUSkinningPlayerMono.h"
#include "models/gpuskinning/GPUSkinningUtil.h"

namespace QVGame {
GPUSkinningPlayerMonoManager::ResourceLoaderFunc GPUSkinningPlayerMonoManager::s_resourceLoader;

void GPUSkinningPlayerMonoManager::RegisterResourceLoaderFunc(const ResourceLoaderFunc& act) {
    s_resourceLoader = act;
}

// The result is borrowed from items. Entries whose animation has been dropped never match.
GPUSkinningPlayerResources* GPUSkinningPlayerMonoManager::Find(const std::string& guid) const {
    for (const auto& r : items)
        if (r && r->anim && r->anim->guid == guid) return r.Raw();
    return nullptr;
}

void GPUSkinningPlayerMonoManager::Register(GPUSkinningAnimation* anim, Engine::Mesh* mesh,
                                            Engine::Material* originalMtrl,
                                            const std::string& abPath, const std::string& assetName,
                                            GPUSkinningPlayerMono* player,
                                            GPUSkinningPlayerResources*& resources) {
    // Cleared first, so each early return below leaves the caller with none.
    resources = nullptr;
    if (!Engine::Object::IsValid(anim) || !Engine::Object::IsValid(originalMtrl) ||
        abPath.empty() || assetName.empty() || !Engine::Object::IsValid(player))
        return;
    const std::string problem = anim->Check();
    if (!problem.empty()) {
        qv::LogError("GPUSkinning: " + anim->name() + ": " + problem);
        return;
    }
    GPUSkinningPlayerResources* res = Find(anim->guid);
    if (!res) {
        Engine::Ref<GPUSkinningPlayerResources> made(new GPUSkinningPlayerResources());
        made->anim = Engine::Ref<GPUSkinningAnimation>(anim);
        items.push_back(made);
        // The queue steps before it is handed out, so the first animation starts at 2630 and not
        // at 2600.
        UpdateRenderQueue();
        made->SetRenderQueue(m_renderQueue);
        res = made.Raw();
    }
    if (!res->anim) res->anim = Engine::Ref<GPUSkinningAnimation>(anim);
    if (!res->mesh) res->mesh = Engine::Ref<Engine::Mesh>(mesh);
    res->InitMaterial();
    // A component that registers twice must not get a second entry, or the players and their
    // spheres would no longer pair up by index.
    const bool known = std::any_of(res->players.begin(), res->players.end(),
                                   [&](const auto& p) { return p.Raw() == player; });
    if (!known) {
        // The component goes in first because AddCullingBounds takes the sphere count from the
        // size of this list.
        res->players.emplace_back(player);
        res->AddCullingBounds();
    }
    resources = res;
    // Set before any texture is delivered, since OnUITextureLoaded ignores the call while uiRes is
    // empty.
    player->uiRes = Engine::Ref<GPUSkinningPlayerResources>(res);
    if (player->textureRawData) {
        // The component brought its own bytes: the texture is built from them once.
        if (!res->texture)
            if (Engine::Texture2D* t =
                    GPUSkinningUtil::CreateTexture2D(player->textureRawData.Raw(), anim))
                for (const auto& p : std::vector(res->players))
                    if (p) p->OnUITextureLoaded(t);
        return;
    }
    if (res->texture) {
        player->OnUITextureLoaded(res->texture.Raw());
        return;
    }
    const std::string guid = anim->guid;
    // A request for this guid is already under way. Its completion goes through the players list
    // as it stands then, so this component is served too.
    if (std::find(m_loadingSet.begin(), m_loadingSet.end(), guid) != m_loadingSet.end()) return;
    // The completion holds a reference to the manager and a copy of the guid, not a pointer to the
    // resources, which may be destroyed before it runs.
    Engine::Ref<GPUSkinningPlayerMonoManager> self(this);
    if (LoadTextAssetReq(
            abPath, assetName,
            [self, guid](Engine::Object* asset) { self->OnTextureArrived(guid, asset); }, guid))
        m_loadingSet.push_back(guid);
}

// Matched by guid to the resources that exist now: those that asked may be gone, and newer
// ones of the same guid made no request of their own while this one was in flight.
void GPUSkinningPlayerMonoManager::OnTextureArrived(const std::string& guid,
                                                    Engine::Object* asset) {
    // Removed before any return, so after a failed load a later Register can ask again.
    std::erase(m_loadingSet, guid);
    GPUSkinningPlayerResources* res = Find(guid);
    // The texture may be there already if another component of the same guid built it from its own
    // bytes in the meantime.
    if (!res || res->texture) return;
    auto* bytes = dynamic_cast<Engine::TextAsset*>(asset);
    if (!bytes) {
        if (asset)
            qv::LogError("GPUSkinning: the bone texture of " + guid + " is no raw-bytes asset");
        return;
    }
    Engine::Texture2D* texture = GPUSkinningUtil::CreateTexture2D(bytes, res->anim.Raw());
    if (!texture) return;
    Engine::Ref<GPUSkinningPlayerResources> keep(res);
    for (const auto& p : std::vector(res->players))
        if (p) p->OnUITextureLoaded(texture);
    // The texture is stored only when a component accepts it. If none did, nothing owns it and it
    // is destroyed here.
    if (!res->texture) Memory::Destroy(texture);
}

void GPUSkinningPlayerMonoManager::Unregister(GPUSkinningPlayerMono* player) {
    if (!player) return;
    for (size_t r = 0; r < items.size(); ++r) {
        // This reference keeps the object alive through the erase from items below.
        Engine::Ref<GPUSkinningPlayerResources> res = items[r];
        auto& list = res->players;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& p) { return p.Raw() == player; });
        if (it == list.end()) continue;
        // Taken before the erase, which invalidates the iterator. The sphere to remove has the
        // same index.
        const int index = int(it - list.begin());
        list.erase(it);
        res->RemoveCullingBounds(index);
        if (list.empty()) {
            res->Destroy();
            items.erase(items.begin() + long(r));
        }
        return;
    }
}

bool GPUSkinningPlayerMonoManager::LoadTextAssetReq(
    const std::string& abPath, const std::string& assetName,
    const Engine::Callback<void(Engine::Object*)>& act, const std::string& guid) {
    (void)guid;  // the caller keeps the guid in flight; the completion names it
    if (!s_resourceLoader) return false;
    s_resourceLoader(abPath, assetName, Engine::TypeOf<Engine::TextAsset>(), act);
    // True means only that the request was handed over. The result arrives through act.
    return true;
}

// None can mean an unknown guid or a texture that has not arrived yet.
Engine::Texture2D* GPUSkinningPlayerMonoManager::GetAnimTexture(const std::string& guid) const {
    GPUSkinningPlayerResources* res = Find(guid);
    return res ? res->texture.Get() : nullptr;
}

// Steps by 30: 2600 gives 2630 and 2930 gives 2960, but 2960 would give 2990, which is not below
// the limit, so it starts again at 2600. Animations share a block once the range has wrapped.
void GPUSkinningPlayerMonoManager::UpdateRenderQueue() {
    const int next = m_renderQueue + MAX_QUEUE;
    m_renderQueue = next < 2990 ? next : 2600;
}

}  // namespace QVGame
