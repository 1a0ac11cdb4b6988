/*
 * Binds a map's baked lightmaps when its holder wakes and unbinds them when it is destroyed. Both
 * directions branch on the manager's enable flag: with it on, slots are assigned under the map id
 * taken from the node's name; with it off, entry i goes straight into slot i. The flag is read
 * afresh each time, so it has to keep its value between Apply and Unapply for the release to match
 * the binding.
 */
#include "maps/lightmaps/LightmapTexturesContainer.h"

#include "graphics/LightmapSettings.h"
#include "graphics/Shader.h"
#include "graphics/Texture2D.h"
#include "maps/lightmaps/MultiLightmapManager.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

const char* const kNoShadowMasks = "_QV_LD_LIGHTMAPS";

void SetKeyword(bool on) {
    if (on)
        Engine::Shader::EnableKeyword(kNoShadowMasks);
    else
        Engine::Shader::DisableKeyword(kNoShadowMasks);
}

}  // namespace

LightmapTexturesContainer::LightmapTexturesContainer() = default;
LightmapTexturesContainer::~LightmapTexturesContainer() = default;

void LightmapTexturesContainer::Awake() {
    if (autoApply) Apply();
}

void LightmapTexturesContainer::OnDestroyed() {
    Unapply();
}

void LightmapTexturesContainer::Apply() {
    auto* manager = MultiLightmapManager::instance();
    if (manager->enable) {
        manager->Setup(MultiLightmapManager::GetMapIdByName(node()->name()), datas);
        SetKeyword(false);
        return;
    }
    auto slots = Engine::LightmapSettings::lightmaps();
    // The scenes are baked with enough slots; a shorter list grows rather than dropping maps.
    if (slots.size() < datas.size()) slots.resize(datas.size());
    Engine::Texture* white = Engine::Texture2D::whiteTexture();
    bool missingMask = false;
    // Every slot is rewritten, so a direct apply displaces whatever was bound before: with 4 slots
    // and 2 entries, slots 2 and 3 turn white.
    for (size_t i = 0; i < slots.size(); ++i) {
        auto d = Engine::MakeRef<Engine::LightmapData>();
        if (i < datas.size()) {
            d->lightmapColor = datas[i].lightmapColor;
            d->shadowMask = datas[i].shadowMask;
            missingMask = missingMask || !datas[i].shadowMask;
        } else {
            d->lightmapColor = white;
            d->shadowMask = white;
        }
        slots[i] = d;
    }
    Engine::LightmapSettings::lightmaps(slots);
    SetKeyword(missingMask);
}

void LightmapTexturesContainer::Unapply() {
    auto* manager = MultiLightmapManager::instance();
    if (manager->enable) {
        manager->Clean(MultiLightmapManager::GetMapIdByName(node()->name()));
        return;
    }
    auto slots = Engine::LightmapSettings::lightmaps();
    Engine::Texture* white = Engine::Texture2D::whiteTexture();
    // Set when a slot holds a texture that is not this map's; the keyword then belongs to
    // whichever map was applied later and is left as it is.
    bool partial = false;
    for (size_t i = 0; i < datas.size() && i < slots.size(); ++i) {
        auto& slot = slots[i];
        if (!slot) continue;
        auto d = Engine::MakeRef<Engine::LightmapData>();
        d->lightmapColor = slot->lightmapColor;
        d->shadowMask = slot->shadowMask;
        // Colour and mask are compared separately, so a slot whose colour was replaced but whose
        // mask is still this map's loses just the mask.
        if (d->lightmapColor.Raw() == datas[i].lightmapColor.Raw())
            d->lightmapColor = white;
        else
            partial = true;
        if (d->shadowMask.Raw() == datas[i].shadowMask.Raw())
            d->shadowMask = white;
        else
            partial = true;
        slot = d;
    }
    Engine::LightmapSettings::lightmaps(slots);
    if (!partial) SetKeyword(false);
}

}  // namespace QVGame
