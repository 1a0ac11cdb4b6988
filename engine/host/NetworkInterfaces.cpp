/*
 * Lists the interfaces the kernel reports and describes each one from its directory under
 * /sys/class/net. ListNetworkInterfaces reads the attributes as single lines, and one that cannot
 * be read leaves a neutral value instead of ending the listing.
 */
#include "host/NetworkInterfaces.h"

#include <net/if.h>
#include <net/if_arp.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace qv {
namespace {

// A file that cannot be opened gives an empty line, which the callers turn into type 0, not up, or
// no address.
std::string ReadLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// "aa:bb:..." to "AABB..."; all zeros (no address) to "".
std::string HexAddress(const std::string& text) {
    std::string out;
    bool nonZero = false;
    for (char c : text) {
        if (c == ':') continue;
        if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
        if (c != '0') nonZero = true;
        out.push_back(c);
    }
    return nonZero ? out : std::string();
}

}  // namespace

const char* NetworkInterface::KindName(Kind kind) {
    switch (kind) {
        case Kind::Loopback:
            return "Loopback";
        case Kind::Ethernet:
            return "Ethernet";
        case Kind::Wireless:
            return "Wireless80211";
        default:
            return "Unknown";
    }
}

std::vector<NetworkInterface> ListNetworkInterfaces() {
    std::vector<NetworkInterface> out;
    struct if_nameindex* list = ::if_nameindex();
    if (!list) return out;
    for (struct if_nameindex* i = list; i->if_index != 0 && i->if_name; ++i) {
        NetworkInterface n;
        n.name = n.description = i->if_name;
        const std::string dir = "/sys/class/net/" + n.name + "/";
        struct stat st {};
        int type = std::atoi(ReadLine(dir + "type").c_str());
        // The wireless entry is tested before the Ethernet type, because Wi-Fi interfaces commonly
        // report that type too and would be listed as Ethernet.
        if (type == ARPHRD_LOOPBACK)
            n.kind = NetworkInterface::Kind::Loopback;
        else if (::stat((dir + "wireless").c_str(), &st) == 0)
            n.kind = NetworkInterface::Kind::Wireless;
        else if (type == ARPHRD_ETHER)
            n.kind = NetworkInterface::Kind::Ethernet;
        // Any other state, "unknown" included, counts as not up.
        n.up = ReadLine(dir + "operstate") == "up";
        n.hardwareAddress = HexAddress(ReadLine(dir + "address"));
        out.push_back(std::move(n));
    }
    if_freenameindex(list);
    return out;
}

}  // namespace qv
