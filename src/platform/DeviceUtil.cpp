#include "platform/DeviceUtil.h"

#include "core/Logger.h"
#include "host/NetworkInterfaces.h"

namespace QVGame {

void DeviceUtil::Test() {
    for (auto& n : qv::ListNetworkInterfaces()) {
        Logger::Log("Name = " + n.name);
        Logger::Log("Des = " + n.description);
        Logger::Log(std::string("Type = ") + qv::NetworkInterface::KindName(n.kind));
        Logger::Log("Mac地址 = " + n.hardwareAddress);
        Logger::Log("------------------------------------------------");
    }
}

std::string DeviceUtil::GetMacAddress() {
    const std::string address = PickMacAddress(qv::ListNetworkInterfaces());
    Logger::Log("physicalAddress = " + address);
    return address;
}

std::string DeviceUtil::PickMacAddress(const std::vector<qv::NetworkInterface>& list) {
    for (auto& n : list)
        if (n.description == "en0" || !n.hardwareAddress.empty()) return n.hardwareAddress;
    return "";
}

double DeviceUtil::GetScreenScaleFactor() {
    return 1.0;
}

float DeviceUtil::GetPhoneScore() {
    return 100;
}

}  // namespace QVGame
