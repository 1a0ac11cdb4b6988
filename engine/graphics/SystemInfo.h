#pragma once
// What the graphics device can do with each texel format, for scripts that report a device's
// abilities. The answers come from the OpenGL ES 3 core rules and the extensions the driver
// lists; the first query makes the device.
#include "graphics/RenderTexture.h"
#include "graphics/Texture2D.h"

namespace Engine {

enum class GraphicsFormat {
    None = 0,
    R8_UNorm = 5,
    R8G8_UNorm = 6,
    R8G8B8A8_UNorm = 8,
    R8G8B8A8_SRGB = 9,
    R16_SFloat = 45,
    R16G16_SFloat = 46,
    R16G16B16A16_SFloat = 48,
    R32_SFloat = 49,
    R32G32_SFloat = 50,
    R32G32B32A32_SFloat = 52,
    R5G6B5_UNormPack16 = 68,
    B10G11R11_UFloatPack32 = 74,
    D16_UNorm = 90,
    D24_UNorm_S8_UInt = 92,
    D32_SFloat = 93,
    RGB_ETC2_UNorm = 132,
    RGBA_ETC2_UNorm = 136,
    R_EAC_UNorm = 138,
    RGBA_ASTC4X4_UNorm = 146,
    RGBA_ASTC6X6_UNorm = 150,
    RGBA_ASTC8X8_UNorm = 152,
};

enum class FormatUsage { Sample = 0, Linear = 1, Render = 3, Blend = 4 };

class SystemInfo {
public:
    static bool IsFormatSupported(GraphicsFormat format, FormatUsage usage);
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    static bool SupportsBlendingOnRenderTextureFormat(RenderTextureFormat format);
    static bool SupportsTextureFormat(TextureFormat format);
};

}  // namespace Engine
