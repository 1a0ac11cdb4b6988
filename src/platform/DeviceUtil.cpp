#include "platform/DeviceUtil.h"

#include "base/Format.h"
#include "core/Logger.h"
#include "host/NetworkInterfaces.h"
#include "reflect/Type.h"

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

namespace {

const char* Answer(bool yes) {
    return yes ? "True" : "False";
}

// The values of an exported enumeration, in their order, with their script names.
template <class E>
std::span<const Engine::EnumValue> ValuesOf() {
    auto* type = Engine::TypeOf<E>();
    return type ? type->enumValues : std::span<const Engine::EnumValue>();
}

template <class E>
std::string NameOf(E value) {
    for (auto& v : ValuesOf<E>())
        if (v.value == int64_t(value)) return v.name;
    return std::to_string(int64_t(value));
}

// "<prefix><name>,<answer>\n" for every value of the enumeration in its order.
template <class E, class Ask>
std::string Report(const std::string& prefix, Ask ask) {
    std::string out;
    for (auto& v : ValuesOf<E>())
        out += qv::FormatN("{0}{1},{2}\n", prefix, v.name, Answer(ask(E(v.value))));
    return out;
}

}  // namespace

std::string DeviceUtil::GetSupportedGraphicsFormatInfo(Engine::FormatUsage formatUsage) {
    return Report<Engine::GraphicsFormat>(NameOf(formatUsage) + ".", [&](auto f) {
        return Engine::SystemInfo::IsFormatSupported(f, formatUsage);
    });
}

std::string DeviceUtil::GetSupportedBlendingOnRenderTextureFormatInfo() {
    return Report<Engine::RenderTextureFormat>(
        "BlendingOnRT.", Engine::SystemInfo::SupportsBlendingOnRenderTextureFormat);
}

std::string DeviceUtil::GetSupportedRenderTextureFormatInfo() {
    return Report<Engine::RenderTextureFormat>("SupportRT.",
                                               Engine::SystemInfo::SupportsRenderTextureFormat);
}

std::string DeviceUtil::GetSupportedTextureFormatInfo() {
    return Report<Engine::TextureFormat>("SupportTex.", Engine::SystemInfo::SupportsTextureFormat);
}

bool DeviceUtil::IsSupportedTextureFormat(Engine::TextureFormat textureFormat) {
    return Engine::SystemInfo::SupportsTextureFormat(textureFormat);
}

double DeviceUtil::GetScreenScaleFactor() {
    return 1.0;
}

float DeviceUtil::GetPhoneScore() {
    return 100;
}

}  // namespace QVGame
