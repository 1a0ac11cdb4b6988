#pragma once
// An RGBA8 image kept on the CPU and copied to the GPU at the first draw after a change. Rows
// run bottom first, so (0, 0) is the bottom-left texel, as texture coordinates are; decoded PNG
// and JPG files are turned to match. Sizes are clamped to 1..8192. Bundles give PNG and JPG
// entries of the kind "Texture2D", decoded off the main thread for asynchronous loads.
// A texture of the format RGBAHalf holds four little-endian half floats a texel (data such as
// bone matrices); its pixels read back as floats and SetPixel writes nothing to it.
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/Texture.h"

namespace Engine {

// Texel formats of textures. A Texture2D holds RGBA32 or RGBAHalf (any other is taken as
// RGBA32); the rest name what a device may be asked about.
enum class TextureFormat {
    Alpha8 = 1,
    RGB24 = 3,
    RGBA32 = 4,
    RGB565 = 7,
    RHalf = 15,
    RGHalf = 16,
    RGBAHalf = 17,
    RFloat = 18,
    RGFloat = 19,
    RGBAFloat = 20,
    ETC2_RGB = 45,
    ETC2_RGBA8 = 47,
    EAC_R = 41,
    ASTC_4x4 = 48,
    ASTC_6x6 = 50,
    ASTC_8x8 = 51,
};

class Texture2D : public Texture {
public:
    Texture2D(int width, int height);
    // Mip chains are made for trilinear filtering whatever `mipChain` says; `linear` is kept
    // for callers (no colour space conversion happens here).
    Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear);
    ~Texture2D() override;

    QV_PROPERTY TextureFormat format() const;
    // False once Apply released the CPU copy.
    QV_PROPERTY bool isReadable() const;

    // Out-of-range texels read clear black and write nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // width * height * (4, or 8 for RGBAHalf) bytes, bottom row first; a wrong size, or a
    // texture that is no longer readable, raises ArgumentError.
    void LoadRawTextureData(const std::vector<uint8_t>& rgba);
    std::vector<uint8_t> GetRawTextureData() const;
    // Decodes a PNG or JPG and takes its size; false (the texture unchanged) for damaged data.
    bool LoadImage(const std::vector<uint8_t>& data);
    // Makes the GPU copy now instead of at the next draw; `makeNoLongerReadable` then frees the
    // CPU copy, after which the pixels can be neither read nor changed.
    void Apply();
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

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
    size_t TexelBytes() const;
    std::vector<uint8_t> pixels_;
    uint32_t handle_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool dirty_ = true, readable_ = true;
};

}  // namespace Engine
