/*
 * Keeps the lightmap slots in one shared list with a version number that rises whenever the list
 * is assigned. Readers take a copy of the list or borrow a single slot, and compare versions to
 * notice a new list.
 */
#include "graphics/LightmapSettings.h"

#include "graphics/Texture2D.h"

namespace Engine {
namespace {

struct Slots {
    std::vector<Ref<LightmapData>> list;
    // Only assigning the list raises this; changing a texture inside a shared entry does not.
    uint64_t version = 1;
};

Slots& S() {
    static auto* s = new Slots();
    return *s;
}

bool Used(const Ref<Texture>& t) {
    return t && t.Raw() != Texture2D::whiteTexture();
}

}  // namespace

std::vector<Ref<LightmapData>> LightmapSettings::lightmaps() {
    return S().list;
}

void LightmapSettings::lightmaps(const std::vector<Ref<LightmapData>>& value) {
    S().list = value;
    ++S().version;
}

int LightmapSettings::usedSlotCount() {
    int n = 0;
    for (auto& d : S().list)
        if (d && (Used(d->lightmapColor) || Used(d->shadowMask))) ++n;
    return n;
}

uint64_t LightmapSettings::version() {
    return S().version;
}

const LightmapData* LightmapSettings::Slot(int index) {
    auto& l = S().list;
    // An empty slot also yields null, so callers have one case to handle.
    if (index < 0 || size_t(index) >= l.size()) return nullptr;
    return l[size_t(index)].Get();
}

}  // namespace Engine
