#pragma once
// An RGBA8 image kept on the CPU and copied to the GPU at the first draw after a change. Rows
// run bottom first, so (0, 0) is the bottom-left texel, as texture coordinates are; decoded PNG
// and JPG files are turned to match. Sizes are clamped to 1..8192. Bundles give PNG and JPG
// entries of the kind "Texture2D", decoded off the main thread for asynchronous loads.
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/Texture.h"

namespace Engine {

class Texture2D : public Texture {
public:
    Texture2D(int width, int height);
    ~Texture2D() override;

    // Out-of-range texels read clear black and write nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // width * height * 4 bytes, bottom row first; a wrong size raises ArgumentError.
    void LoadRawTextureData(const std::vector<uint8_t>& rgba);
    std::vector<uint8_t> GetRawTextureData() const;
    // Decodes a PNG or JPG and takes its size; false (the texture unchanged) for damaged data.
    bool LoadImage(const std::vector<uint8_t>& data);
    // Makes the GPU copy now instead of at the next draw.
    void Apply();

    QV_PROPERTY static Texture2D* whiteTexture();
    QV_PROPERTY static Texture2D* blackTexture();

    QV_HIDDEN uint32_t SampleHandle() override;
    // Decoded PNG or JPG pixels as LoadImage would take them; any thread. False for damaged
    // data or a size beyond the limits.
    QV_HIDDEN static bool DecodeImage(const std::vector<uint8_t>& data, int& width, int& height,
                                      std::vector<uint8_t>& rgba);
    // Takes pixels decoded by DecodeImage without copying them.
    QV_HIDDEN void AdoptPixels(int width, int height, std::vector<uint8_t>&& rgba);

protected:
    void ReleaseGpu() override;

private:
    std::vector<uint8_t> pixels_;
    uint32_t handle_ = 0;
    bool dirty_ = true;
};

}  // namespace Engine
