#pragma once
// The scene's lightmap slots. A renderer whose lightmapIndex names a slot samples that slot's
// colour (and shadow mask) at its uv scaled and offset by its lightmapScaleOffset; an index
// outside the slots, or -1, draws unlit by lightmaps. Setting the list replaces every slot.
#include <vector>

#include "base/Ref.h"
#include "graphics/Texture.h"

namespace Engine {

class LightmapData : public RefCounted {
public:
    Ref<Texture> lightmapColor;
    // May be none.
    Ref<Texture> shadowMask;
};

class LightmapSettings {
public:
    // A copy of the slots, entries shared with the engine's list.
    QV_PROPERTY static std::vector<Ref<LightmapData>> lightmaps();
    QV_PROPERTY static void lightmaps(const std::vector<Ref<LightmapData>>& value);
    // Slots holding a texture other than the plain white one.
    QV_PROPERTY static int usedSlotCount();
    // Changes with every write, so that cached draw values can tell they are stale.
    QV_HIDDEN static uint64_t version();
    QV_HIDDEN static const LightmapData* Slot(int index);
};

}  // namespace Engine
