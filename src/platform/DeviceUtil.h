#pragma once
// Device facts for scripts: the graphics formats the device supports as text reports, the
// network interfaces and a hardware address, and two fixed figures. Stateless; the format
// reports on the main thread (they ask the graphics device), the rest on any thread.
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "graphics/SystemInfo.h"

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
    // One line per format of the enumeration, in its order: "<usage>.<format>,True|False".
    static std::string GetSupportedGraphicsFormatInfo(Engine::FormatUsage formatUsage);
    // "BlendingOnRT.<format>,True|False" per render-texture format.
    static std::string GetSupportedBlendingOnRenderTextureFormatInfo();
    // "SupportRT.<format>,True|False" per render-texture format.
    static std::string GetSupportedRenderTextureFormatInfo();
    // "SupportTex.<format>,True|False" per texture format.
    static std::string GetSupportedTextureFormatInfo();
    static bool IsSupportedTextureFormat(Engine::TextureFormat textureFormat);
    static double GetScreenScaleFactor();
    static float GetPhoneScore();
};

}  // namespace QVGame
