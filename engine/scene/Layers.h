#pragma once
#include <string>

namespace Engine {

// The 32 named layers. An unknown name is -1, an unnamed layer "".
class Layers {
public:
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static int GetMask(const std::string& name);
    static void SetName(int layer, const std::string& name);
};

}  // namespace Engine
