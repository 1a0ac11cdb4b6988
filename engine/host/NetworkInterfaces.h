#pragma once
// The system's network interfaces in its own order (by interface index).
#include <string>
#include <vector>

namespace qv {

struct NetworkInterface {
    enum class Kind { Other, Loopback, Ethernet, Wireless };
    std::string name;
    std::string description;  // the name here: the system keeps no other
    Kind kind = Kind::Other;
    bool up = false;
    // Upper-case hexadecimal digits without separators; empty when it has none.
    std::string hardwareAddress;

    static const char* KindName(Kind kind);
};

std::vector<NetworkInterface> ListNetworkInterfaces();

}  // namespace qv
