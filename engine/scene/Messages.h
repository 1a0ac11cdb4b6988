#pragma once
// Calls a method by its name on the components of a node: animation events name their
// handler this way. The script layer is the receiver, since it knows every exported method
// through the generated tables; without a receiver nothing is delivered.
#include <functional>
#include <string>

#include "base/Annotate.h"
#include "base/Variant.h"

namespace Engine {

class Component;
class Node;

class QV_HIDDEN Messages {
public:
    // Calls `method` on the component with `arg` (none: no argument) and tells whether the
    // component has a method of that name. An error in the method is logged by the receiver.
    using Receiver = std::function<bool(Component*, const std::string& method, const Variant& arg)>;

    // One receiver at a time; the token tells the owner's own installation from a later one.
    static int SetReceiver(Receiver receiver);
    static void ClearReceiver(int token);

    // Every enabled component of the node, in order, that has the method gets the call.
    // Returns how many had it.
    static int Send(Node* node, const std::string& method, const Variant& arg);
};

}  // namespace Engine
