/*
 * Keeps one multicast list per integer message type and routes both send forms through Deliver,
 * which holds the message alive and logs what a listener raises. The enum overloads convert to the
 * integer forms, so a signal and a plain type of equal value share the same listeners.
 */
#include "core/Dispatcher.h"

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/TypeName.h"

namespace QVGame {

Dispatcher::Dispatcher() = default;
Dispatcher::~Dispatcher() = default;

Dispatcher* Dispatcher::Instance() {
    return XSingleton<Dispatcher>::Instance();
}

void Dispatcher::AddListener(int type, EventListenerDelegate listener) {
    // An empty listener is logged and ignored, whereas a null message in SendMessage raises.
    if (!listener.target()) {
        qv::LogError("AddListener: listener不能为空");
        return;
    }
    auto it = events.find(type);
    if (it == events.end()) it = events.emplace(type, Listeners(this)).first;
    it->second.Add(listener);
}

void Dispatcher::RemoveListener(int type, EventListenerDelegate listener) {
    if (!listener.target()) {
        qv::LogError("RemoveListener: listener不能为空");
        return;
    }
    // The map entry stays after its last listener goes, which is why the senders also test for an
    // empty list.
    if (auto it = events.find(type); it != events.end()) it->second.Remove(listener);
}

void Dispatcher::SendMessage(Message* message) {
    if (!message) throw Engine::ArgumentError("Dispatcher.SendMessage: the message is null");
    auto it = events.find(message->Type());
    if (it == events.end() || it->second.Empty()) return;
    Deliver(it->second, message);
}

void Dispatcher::SendMessage(int type, std::vector<Engine::Variant> parameters) {
    auto it = events.find(type);
    if (it == events.end()) return;
    // The Ref owns the new message, so it is released on return unless a listener took a reference
    // of its own.
    Engine::Ref<Message> message(new Message(type, std::move(parameters)));
    if (!it->second.Empty()) Deliver(it->second, message.Raw());
}

void Dispatcher::Deliver(Listeners& listeners, Message* message) {
    Engine::Ref<Message> keep(message);  // a listener may drop the sender's last handle
    // Read before the listeners run, so the log line does not depend on what they do to the
    // message.
    const int type = message->Type();
    try {
        listeners.Invoke(message);
    } catch (const std::exception& e) {
        qv::LogError(qv::FormatN("SendMessage:{0},{1},{2},{3}", type, e.what(), qv::StackTrace(),
                                 qv::TypeName(typeid(e)) + ": " + e.what()));
    }
}

void Dispatcher::Clear() {
    events.clear();
}

// The cast selects the integer overload; without it this method would call itself without end.
void Dispatcher::AddListener(TimelineSignalType type, EventListenerDelegate listener) {
    AddListener(int(type), std::move(listener));
}

void Dispatcher::RemoveListener(TimelineSignalType type, EventListenerDelegate listener) {
    RemoveListener(int(type), std::move(listener));
}

void Dispatcher::SendMessage(TimelineSignalType type, std::vector<Engine::Variant> parameters) {
    SendMessage(int(type), std::move(parameters));
}

}  // namespace QVGame
