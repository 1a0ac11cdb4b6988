/*
 * Holds a message's type, sender and parameters, and can print or copy them.
 */
#include "core/Message.h"

#include "base/Format.h"

namespace QVGame {

// The sender stays a default Variant and the parameter list stays empty.
Message::Message(int type) : m_type(type) {}

Message::Message(int type, std::vector<Engine::Variant> parameters)
    : m_type(type), m_params(std::move(parameters)) {}

Message::Message(int type, Engine::Variant sender, std::vector<Engine::Variant> parameters)
    : m_type(type), m_sender(std::move(sender)), m_params(std::move(parameters)) {}

int Message::Type() const {
    return m_type;
}
void Message::Type(int value) {
    m_type = value;
}
Engine::Variant Message::Sender() const {
    return m_sender;
}
void Message::Sender(Engine::Variant value) {
    m_sender = std::move(value);
}
// Returns a reference into this message: it ends with the message, and the setter changes what it
// shows.
const std::vector<Engine::Variant>& Message::Params() const {
    return m_params;
}
void Message::Params(std::vector<Engine::Variant> value) {
    m_params = std::move(value);
}

std::string Message::ToString() const {
    std::string text = std::to_string(m_type) + " [ ";
    text += m_sender.IsNone() ? "null" : m_sender.ToString();
    text += " ]  [ ";
    if (m_params.empty()) {
        text += "null";
    } else {
        // The separator goes before each item but the first, so one parameter prints without a
        // comma.
        for (size_t i = 0; i < m_params.size(); ++i) {
            if (i) text += " , ";
            text += m_params[i].ToString();
        }
    }
    return text + " ] ";
}

// The constructor takes its arguments by value, so the clone has its own list, and replacing
// either message's parameters leaves the other's alone.
Engine::Ref<Message> Message::Clone() const {
    return Engine::MakeRef<Message>(m_type, m_sender, m_params);
}

}  // namespace QVGame
