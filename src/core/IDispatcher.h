#pragma once
#include <vector>

#include "base/Ref.h"
#include "base/Variant.h"
#include "core/EventListenerDelegate.h"

namespace QVGame {

// A publish and subscribe bus keyed by integer message types.
class IDispatcher : public Engine::RefCounted {
public:
    virtual void AddListener(int type, EventListenerDelegate listener) = 0;
    virtual void RemoveListener(int type, EventListenerDelegate listener) = 0;
    virtual void SendMessage(Message* message) = 0;
    virtual void SendMessage(int type, std::vector<Engine::Variant> parameters) = 0;
    virtual void Clear() = 0;
};

}  // namespace QVGame
