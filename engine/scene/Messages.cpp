/*
 * Offers a named message to each enabled component of a node through one installed receiver, and
 * counts those that took it.
 */
#include "scene/Messages.h"

#include "scene/Component.h"
#include "scene/Node.h"

namespace Engine {
namespace {

struct State {
    Messages::Receiver receiver;
    int token = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

int Messages::SetReceiver(Receiver receiver) {
    S().receiver = std::move(receiver);
    // Each installation gets a new token, so a late ClearReceiver(1) cannot remove the receiver
    // installed as 2.
    return ++S().token;
}

void Messages::ClearReceiver(int token) {
    if (S().token == token) S().receiver = nullptr;
}

int Messages::Send(Node* node, const std::string& method, const Variant& arg) {
    if (!Object::IsValid(node) || !S().receiver || method.empty()) return 0;
    // A snapshot: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (auto& c : node->components())
        if (c.Get() && c->enabled()) targets.push_back(c);
    // Copied, so a handler may replace or clear the receiver during the loop.
    Receiver receiver = S().receiver;
    int taken = 0;
    // An earlier handler may have destroyed a later target, so validity is tested again.
    for (auto& c : targets)
        if (Object::IsValid(c.Raw()) && receiver(c.Raw(), method, arg)) ++taken;
    return taken;
}

}  // namespace Engine
