#pragma once
// Process-wide settings of every HTTP transfer: the certificate authorities that TLS peers are
// verified against, the cap of simultaneous connections and whether the internet is reachable.
// Safe on any thread; a change applies to transfers that start afterwards.
#include <functional>
#include <string>

#include "base/Annotate.h"

namespace Engine {

class Network {
public:
    // A PEM bundle; "" uses the system's own. Peers and host names are always verified.
    QV_PROPERTY static std::string caFile();
    QV_PROPERTY static void caFile(std::string value);
    // Transfers beyond the cap wait for a slot (abortable). Values below 1 count as 1.
    QV_PROPERTY static int defaultConnectionLimit();
    QV_PROPERTY static void defaultConnectionLimit(int value);
    // True unless the host (or a test) reports no internet.
    QV_PROPERTY static bool internetReachable();
    QV_PROPERTY static void internetReachable(bool value);
};

}  // namespace Engine

namespace qv {

// Holds one connection slot of the cap for its lifetime.
class ConnectionSlot {
public:
    // Waits until a slot is free or abortRequested gives true (then held() is false).
    explicit ConnectionSlot(const std::function<bool()>& abortRequested);
    ~ConnectionSlot();
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;
    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace qv
