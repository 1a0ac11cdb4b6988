#pragma once
// On each group of a map (a child of the map's root): when it wakes it gives every listed
// renderer back its baked lightmap index and scale-offset, re-mapped through the shared slots
// while MultiLightmapManager shares them, and writes the group's colour and vector arrays into
// its shared materials, with their "_Num" counts. Missing renderers and materials are skipped.
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/Material.h"
#include "graphics/Renderer.h"
#include "scene/Component.h"

namespace QVGame {

class MapGroupRuntimeInfo : public Engine::Component {
public:
    class LightmapInfoSimple : public Engine::RefCounted {
    public:
        Engine::Ref<Engine::Renderer> renderer;
        // The index within the map's own lightmaps, as baked.
        int lightmapIndex = -1;
        void Apply();
        void Apply(const std::string& mapId);
    };
    class LightmapInfo : public Engine::RefCounted {
    public:
        Engine::Ref<Engine::Renderer> renderer;
        int lightmapIndex = -1;
        // Scale x, y, offset x, y.
        Engine::Vector4 lightmapScaleOffset{1, 1, 0, 0};
        void Apply();
        void Apply(const std::string& mapId);
    };
    class MaterialInfo : public Engine::RefCounted {
    public:
        Engine::Ref<Engine::Material> material;
        std::vector<Engine::Color> mainColors;
        std::vector<Engine::Color> emissionColorMuls;
        std::vector<Engine::Color> emissionColorAdds;
        std::vector<Engine::Vector4> amplitudeParams;
        void Apply();
    };
    class AnyMaterialParams : public Engine::RefCounted {
    public:
        Engine::Ref<Engine::Material> material;
        std::string uniformName;
        std::vector<Engine::Vector4> uniformValue;
        void Apply();
    };

    MapGroupRuntimeInfo();
    ~MapGroupRuntimeInfo() override;

    std::vector<Engine::Ref<LightmapInfoSimple>> lightmapInfoSimples;
    std::vector<Engine::Ref<LightmapInfo>> lightmapInfos;
    std::vector<Engine::Ref<MaterialInfo>> materialInfos;
    std::vector<Engine::Ref<AnyMaterialParams>> anyMaterialParams;

protected:
    void Awake() override;
};

}  // namespace QVGame
