#pragma once
// The process-wide event bus. Listeners of a type are called in the order they were added, each
// with the same message, from a snapshot: one removed meanwhile still gets that message. A
// listener that raises is logged and ends that delivery; the sender sees no error. Main thread
// only. Relaunching the game does not empty the bus: scripts clear their own listeners.
#include <map>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "core/IDispatcher.h"
#include "core/Message.h"
#include "core/XSingleton.h"
#include "effects/TimelineSignalType.h"

namespace QVGame {

class Dispatcher : public IDispatcher, public XSingleton<Dispatcher> {
public:
    Dispatcher();
    ~Dispatcher() override;

    QV_PROPERTY static Dispatcher* Instance();

    // The same listener added twice is called twice; removing takes off its last occurrence.
    void AddListener(int type, EventListenerDelegate listener) override;
    void RemoveListener(int type, EventListenerDelegate listener) override;
    void SendMessage(Message* message) override;
    // Builds the message only when the type has listeners or had some.
    void SendMessage(int type, std::vector<Engine::Variant> parameters) override;
    void Clear() override;

    // The cutscene signals, as their integer values.
    QV_HIDDEN void AddListener(TimelineSignalType type, EventListenerDelegate listener);
    QV_HIDDEN void RemoveListener(TimelineSignalType type, EventListenerDelegate listener);
    QV_HIDDEN void SendMessage(TimelineSignalType type, std::vector<Engine::Variant> parameters);

private:
    using Listeners = Engine::Multicast<void(Message*)>;
    void Deliver(Listeners& listeners, Message* message);

    std::map<int, Listeners> events;
};

}  // namespace QVGame
