/*
 * Translates between layer numbers and names through one array shared by all callers.
 */
#include "scene/Layers.h"

#include <array>

namespace Engine {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
        "Hero",    "FakeShadow",    "NotCastShadow"};
    return n;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Unnamed layers hold an empty name, so an empty search would otherwise find the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names()[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? names()[layer] : std::string();
}

int Layers::GetMask(const std::string& name) {
    int l = NameToLayer(name);
    // "UI" is layer 5, giving 1 << 5 = 32; an unknown name gives 0, a mask with no layer.
    return l < 0 ? 0 : int(1u << l);
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) names()[layer] = name;
}

}  // namespace Engine
