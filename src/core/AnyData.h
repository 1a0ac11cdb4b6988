#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene/Component.h"

namespace QVGame {

// Values set by designers on an object, for scripts to read. No behaviour of its own.
class AnyData : public Engine::Component {
public:
    int32_t intData = 0;
    bool boolData = false;
    float floatData = 0;
    std::string stringData;
    std::vector<int32_t> intDatas;
    std::vector<bool> boolDatas;
    std::vector<float> floatDatas;
    std::vector<std::string> stringDatas;
};

}  // namespace QVGame
