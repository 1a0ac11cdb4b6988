#pragma once
// Swaps the main texture of an effect's materials by index. CloneMaterial (once) gives every
// renderer that uses a listed material one shared copy of it, so that swaps change only this
// effect; the copies die with the component. The UI model wrapper may hand in its own copies
// (cloneMaterials), which come first while they reach the index.
#include <vector>

#include "base/Maths.h"
#include "graphics/Material.h"
#include "graphics/Texture.h"
#include "scene/Component.h"

namespace QVGame {

class EffectControlTexture : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Material>> materials;
    std::vector<Engine::Ref<Engine::Material>> cloneMaterials;

    void SetTexture(int index, Engine::Texture* texture, const Engine::Vector2& uvOffset,
                    const Engine::Vector2& uvScale);
    // uvRect: x, y, width, height; the offset is (x, y) and the scale (width, height).
    void SetTexture(int index, Engine::Texture* texture, const Engine::Vector4& uvRect);
    void CloneMaterial();

protected:
    QV_HIDDEN void OnDestroyed() override;

private:
    std::vector<std::pair<Engine::Ref<Engine::Material>, Engine::Ref<Engine::Material>>>
        m_materialInstances;
    bool cloned_ = false;
};

}  // namespace QVGame
