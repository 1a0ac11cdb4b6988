#pragma once
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "base/Variant.h"

namespace QVGame {

// A message of the event bus: its integer type, an optional sender and optional parameters.
class IMessage : public Engine::RefCounted {
public:
    QV_PROPERTY virtual int Type() const = 0;
    QV_PROPERTY virtual void Type(int value) = 0;
    QV_PROPERTY virtual Engine::Variant Sender() const = 0;
    QV_PROPERTY virtual void Sender(Engine::Variant value) = 0;
    QV_PROPERTY virtual const std::vector<Engine::Variant>& Params() const = 0;
    QV_PROPERTY virtual void Params(std::vector<Engine::Variant> value) = 0;
    virtual std::string ToString() const = 0;
};

}  // namespace QVGame
