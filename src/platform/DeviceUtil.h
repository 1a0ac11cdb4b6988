#pragma once
// Device facts for scripts: the network interfaces and a hardware address, and two fixed
// figures. (The graphics format reports come with the renderer.) Stateless; any thread.
#include <string>
#include <vector>

#include "base/Annotate.h"

namespace qv {
struct NetworkInterface;
}

namespace QVGame {

class DeviceUtil {
public:
    // Logs every network interface: name, description, type and hardware address.
    static void Test();
    // The first interface described as "en0" or with a hardware address, in the system's
    // order; "" when there is none.
    static std::string GetMacAddress();
    QV_HIDDEN QV_NOSLOT static std::string PickMacAddress(
        const std::vector<qv::NetworkInterface>& list);
    static double GetScreenScaleFactor();
    static float GetPhoneScore();
};

}  // namespace QVGame
