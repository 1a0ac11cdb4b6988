#pragma once
// No parameters and an empty list are the same thing.
#include "base/Ref.h"
#include "core/IMessage.h"

namespace QVGame {

class Message : public IMessage {
public:
    explicit Message(int type);
    Message(int type, std::vector<Engine::Variant> parameters);
    Message(int type, Engine::Variant sender, std::vector<Engine::Variant> parameters);

    QV_PROPERTY int Type() const override;
    QV_PROPERTY void Type(int value) override;
    QV_PROPERTY Engine::Variant Sender() const override;
    QV_PROPERTY void Sender(Engine::Variant value) override;
    QV_PROPERTY const std::vector<Engine::Variant>& Params() const override;
    QV_PROPERTY void Params(std::vector<Engine::Variant> value) override;

    // "4 [ null ]  [ 1 , 2 ] ": the type, the sender or null, the parameters or null.
    std::string ToString() const override;
    // The same type, sender and parameters.
    Engine::Ref<Message> Clone() const;

private:
    int m_type;
    Engine::Variant m_sender;
    std::vector<Engine::Variant> m_params;
};

}  // namespace QVGame
