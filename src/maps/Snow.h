#pragma once
// A map's snow, read by the scripts only.
#include "base/Ref.h"

namespace QVGame {

class Snow : public Engine::RefCounted {
public:
    float rate = 0;
};

}  // namespace QVGame
