#pragma once
// How ShaderManager.SetGlobalColor combines a colour into the stored scene colour.
#include "base/Annotate.h"

namespace QVGame {

class ShaderGlobalColorBlend {
public:
    static constexpr int Normal = 1;
    static constexpr int Add = 2;
    static constexpr int Mul = 3;
    static constexpr int Dark = 4;
};

}  // namespace QVGame
