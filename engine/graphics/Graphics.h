#pragma once
// The graphics device as scripts and tests see it: counters, capabilities and their test
// overrides, immediate blits, read-back and screenshots. Reading a capability makes the
// context; the counters read 0 until something has drawn.
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/CommandBuffer.h"
#include "graphics/Material.h"
#include "graphics/RenderTexture.h"

namespace Engine {

class Graphics {
public:
    // Draw calls and camera renders since start, and the GL objects alive now.
    QV_PROPERTY static int drawCalls();
    QV_PROPERTY static int cameraRenders();
    QV_PROPERTY static int liveObjects();
    QV_PROPERTY static std::string deviceName();
    // The device family code: 11, OpenGL ES 3 (17 OpenGL core, 8 OpenGL ES 2, 21 Vulkan, 16
    // Metal), unless a test overrides it.
    QV_PROPERTY static int deviceType();
    static void OverrideDeviceType(int type);
    // The anti-aliasing quality setting, 1, 2, 4 or 8 samples (other values round up). A setting
    // for scripts and post-processing; targets carry their own samples.
    // Swaps front and back faces for culling: a mirrored view reverses every triangle's winding.
    QV_PROPERTY static bool invertCulling();
    QV_PROPERTY static void invertCulling(bool value);
    QV_PROPERTY static int antiAliasing();
    QV_PROPERTY static void antiAliasing(int value);
    QV_PROPERTY static int maxSamples();
    QV_PROPERTY static int maxTextureSize();
    QV_PROPERTY static int screenWidth();
    QV_PROPERTY static int screenHeight();
    // For tests: the name the device reports ("" restores the driver's), and formats that it
    // reports as unsupported.
    static void OverrideDeviceName(const std::string& name);
    static void OverrideFormatSupport(RenderTextureFormat format, bool supported);
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);

    // Draws source into dest (none: the screen) through a pass of the material (-1: all; none:
    // a plain copy), now. Full-screen passes neither cull nor test depth.
    static void Blit(Texture* source, RenderTexture* dest);
    static void Blit(Texture* source, RenderTexture* dest, Material* material, int pass);
    static void ExecuteCommandBuffer(CommandBuffer* buffer);
    // A pixel of a target (none: the screen), origin bottom left; clear black outside.
    static Color ReadPixel(RenderTexture* target, int x, int y);
    // Writes the screen as it is after the next frame's rendering to a PNG file.
    static void CaptureScreenshot(const std::string& path);
    // Writes the screen as it is now; false (and a log line) when the file cannot be written.
    static bool SaveScreenshot(const std::string& path);

    // RGBA rows bottom first of a target (none: the screen).
    QV_HIDDEN static std::vector<uint8_t> ReadPixels(RenderTexture* target, int x, int y, int width,
                                                     int height);
    // Takes part in the frame from the first camera or temporary on: renders in the render
    // step, and ends the frame's temporaries after it.
    QV_HIDDEN static void InstallFrame();
    QV_HIDDEN static void RenderFrame();
};

}  // namespace Engine
