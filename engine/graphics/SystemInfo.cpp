/*
 * Answers what the device can do with a texel format. The texture and render texture enums are
 * first mapped to a GraphicsFormat, FamilyOf then reduces that to a family with common rules, and
 * IsFormatSupported decides by family and usage, asking the device for extensions where the family
 * needs them. Nothing is cached here, so each query works its answer out again. A format that maps
 * to None ends as unsupported.
 */
#include "graphics/SystemInfo.h"

#include "graphics/Device.h"
#include "graphics/Graphics.h"

namespace Engine {

namespace {

// How a format behaves under the core rules; the extensions that lift a restriction follow.
enum class Family { Unorm, HalfFloat, Float, PackedFloat, Depth, Etc, Astc, Unknown };

// None, like a number outside the enum, leaves the switch and becomes Unknown. The sRGB format
// shares Unorm because OpenGL ES 3 can filter, render to and blend it just as it can the linear
// one.
Family FamilyOf(GraphicsFormat f) {
    switch (f) {
        case GraphicsFormat::R8_UNorm:
        case GraphicsFormat::R8G8_UNorm:
        case GraphicsFormat::R8G8B8A8_UNorm:
        case GraphicsFormat::R8G8B8A8_SRGB:
        case GraphicsFormat::R5G6B5_UNormPack16:
            return Family::Unorm;
        case GraphicsFormat::R16_SFloat:
        case GraphicsFormat::R16G16_SFloat:
        case GraphicsFormat::R16G16B16A16_SFloat:
            return Family::HalfFloat;
        case GraphicsFormat::R32_SFloat:
        case GraphicsFormat::R32G32_SFloat:
        case GraphicsFormat::R32G32B32A32_SFloat:
            return Family::Float;
        case GraphicsFormat::B10G11R11_UFloatPack32:
            return Family::PackedFloat;
        case GraphicsFormat::D16_UNorm:
        case GraphicsFormat::D24_UNorm_S8_UInt:
        case GraphicsFormat::D32_SFloat:
            return Family::Depth;
        case GraphicsFormat::RGB_ETC2_UNorm:
        case GraphicsFormat::RGBA_ETC2_UNorm:
        case GraphicsFormat::R_EAC_UNorm:
            return Family::Etc;
        case GraphicsFormat::RGBA_ASTC4X4_UNorm:
        case GraphicsFormat::RGBA_ASTC6X6_UNorm:
        case GraphicsFormat::RGBA_ASTC8X8_UNorm:
            return Family::Astc;
        case GraphicsFormat::None:
            break;
    }
    return Family::Unknown;
}

// Depth is judged as the 24-bit format with stencil, and the two default formats as the plain
// formats they share a case with.
GraphicsFormat OfRenderTexture(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Default:
            return GraphicsFormat::R8G8B8A8_UNorm;
        case RenderTextureFormat::Depth:
            return GraphicsFormat::D24_UNorm_S8_UInt;
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::DefaultHDR:
            return GraphicsFormat::R16G16B16A16_SFloat;
        case RenderTextureFormat::RGB565:
            return GraphicsFormat::R5G6B5_UNormPack16;
        case RenderTextureFormat::RGHalf:
            return GraphicsFormat::R16G16_SFloat;
        case RenderTextureFormat::RHalf:
            return GraphicsFormat::R16_SFloat;
        case RenderTextureFormat::R8:
            return GraphicsFormat::R8_UNorm;
        case RenderTextureFormat::RGB111110Float:
            return GraphicsFormat::B10G11R11_UFloatPack32;
    }
    return GraphicsFormat::None;
}

// RGB24 has no entry of its own among the graphics formats, so it is answered for the four-channel
// format, and Alpha8 for the single red channel.
GraphicsFormat OfTexture(TextureFormat f) {
    switch (f) {
        case TextureFormat::Alpha8:
            return GraphicsFormat::R8_UNorm;
        case TextureFormat::RGB24:
        case TextureFormat::RGBA32:
            return GraphicsFormat::R8G8B8A8_UNorm;
        case TextureFormat::RGB565:
            return GraphicsFormat::R5G6B5_UNormPack16;
        case TextureFormat::RHalf:
            return GraphicsFormat::R16_SFloat;
        case TextureFormat::RGHalf:
            return GraphicsFormat::R16G16_SFloat;
        case TextureFormat::RGBAHalf:
            return GraphicsFormat::R16G16B16A16_SFloat;
        case TextureFormat::RFloat:
            return GraphicsFormat::R32_SFloat;
        case TextureFormat::RGFloat:
            return GraphicsFormat::R32G32_SFloat;
        case TextureFormat::RGBAFloat:
            return GraphicsFormat::R32G32B32A32_SFloat;
        case TextureFormat::ETC2_RGB:
            return GraphicsFormat::RGB_ETC2_UNorm;
        case TextureFormat::ETC2_RGBA8:
            return GraphicsFormat::RGBA_ETC2_UNorm;
        case TextureFormat::EAC_R:
            return GraphicsFormat::R_EAC_UNorm;
        case TextureFormat::ASTC_4x4:
            return GraphicsFormat::RGBA_ASTC4X4_UNorm;
        case TextureFormat::ASTC_6x6:
            return GraphicsFormat::RGBA_ASTC6X6_UNorm;
        case TextureFormat::ASTC_8x8:
            return GraphicsFormat::RGBA_ASTC8X8_UNorm;
    }
    return GraphicsFormat::None;
}

}  // namespace

bool SystemInfo::IsFormatSupported(GraphicsFormat format, FormatUsage usage) {
    const Family family = FamilyOf(format);
    // Returned before Device::Get, so an unknown format is refused without needing the device.
    if (family == Family::Unknown) return false;
    auto& d = qv::Device::Get();
    const bool floatTargets = d.HasExtension("GL_EXT_color_buffer_float");
    // The float extension also covers 16-bit targets, so either one will do for them; 32-bit
    // targets need floatTargets itself.
    const bool halfTargets = floatTargets || d.HasExtension("GL_EXT_color_buffer_half_float");
    switch (usage) {
        case FormatUsage::Sample:
            // ASTC is the only family here that needs an extension to be sampled; ETC2 and EAC are
            // core in OpenGL ES 3.
            return family != Family::Astc || d.HasExtension("GL_KHR_texture_compression_astc_ldr");
        case FormatUsage::Linear:
            if (family == Family::Depth) return false;
            // 32-bit floats can be sampled in core but filtered only with this extension, whereas
            // 16-bit floats filter in core and go on to the next line.
            if (family == Family::Float) return d.HasExtension("GL_OES_texture_float_linear");
            // What is left filters whenever it can be sampled, so ASTC gets its extension check
            // from the Sample case.
            return IsFormatSupported(format, FormatUsage::Sample);
        case FormatUsage::Render:
        case FormatUsage::Blend: {
            // Stays false for the compressed families, which reach the default case: they can be
            // sampled but not drawn into.
            bool render = false;
            switch (family) {
                case Family::Unorm:
                    render = true;
                    break;
                case Family::Depth:
                    // Blending works on colour, so a depth format is a valid target but never a
                    // blendable one.
                    render = usage == FormatUsage::Render;
                    break;
                case Family::HalfFloat:
                case Family::PackedFloat:
                    render = halfTargets;
                    break;
                case Family::Float:
                    // R32_SFloat can thus be rendered to with the colour buffer extension alone,
                    // yet blended only when the driver lists GL_EXT_float_blend as well.
                    render = floatTargets &&
                             (usage == FormatUsage::Render || d.HasExtension("GL_EXT_float_blend"));
                    break;
                default:
                    break;
            }
            return render;
        }
    }
    // Reached only by a number that is not in FormatUsage, such as 2, which the enum leaves out.
    return false;
}

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    return Graphics::SupportsRenderTextureFormat(format);
}

bool SystemInfo::SupportsBlendingOnRenderTextureFormat(RenderTextureFormat format) {
    // Both must agree: Graphics has to accept the format as a target before its blending is looked
    // at. Depth fails the second test whatever the first one says.
    return SupportsRenderTextureFormat(format) &&
           IsFormatSupported(OfRenderTexture(format), FormatUsage::Blend);
}

bool SystemInfo::SupportsTextureFormat(TextureFormat format) {
    return IsFormatSupported(OfTexture(format), FormatUsage::Sample);
}

}  // namespace Engine
