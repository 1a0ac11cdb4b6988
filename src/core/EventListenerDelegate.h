#pragma once
#include "base/Callback.h"

namespace QVGame {

class Message;

// A listener of the event bus: called with each message of the types it listens to.
using EventListenerDelegate = Engine::Callback<void(Message* message)>;

}  // namespace QVGame
