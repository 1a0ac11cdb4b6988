#pragma once
// On a map's lightmap holder, whose name begins with the map id and "_": owns the map's
// lightmap and shadow-mask textures and writes them into the engine's lightmap slots when it
// wakes (with autoApply), and takes them out again when it is destroyed, leaving alone any
// slot a newer map has taken over. With sharing on, the slots come from MultiLightmapManager.
#include <vector>

#include "graphics/Texture.h"
#include "scene/Component.h"

namespace QVGame {

class LightmapTexturesContainer : public Engine::Component {
public:
    struct Data {
        Engine::Ref<Engine::Texture> lightmapColor;
        // May be none.
        Engine::Ref<Engine::Texture> shadowMask;
    };

    LightmapTexturesContainer();
    ~LightmapTexturesContainer() override;

    // One entry per baked lightmap, in lightmap-index order.
    std::vector<Data> datas;
    bool autoApply = true;

    void Apply();
    // Unbinds the map's textures; runs when the component is destroyed.
    void Unapply();

protected:
    void Awake() override;
    void OnDestroyed() override;
};

}  // namespace QVGame
