// Shrinking and re-encoding images for upload: decode, scale on the GPU or by bilinear samples,
// encode as PNG or JPG and save beside the target.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Format.h"
#include "core/Logger.h"
#include "graphics/Graphics.h"
#include "graphics/RenderTexture.h"
#include "graphics/Texture2D.h"
#include "resources/ResourceLoader.h"

namespace QVGame {

namespace {

// The bilinear sample of (u, v) in 0..1, texel centres at half steps, edges clamped.
Engine::Color Bilinear(const std::vector<uint8_t>& px, int w, int h, float u, float v) {
    // Half a texel is taken off because texel i has its centre at (i + 0.5) / w. With w = 4, u =
    // 0.5 gives x = 1.5, midway between texels 1 and 2, while u = 0 gives -0.5 and is clamped to
    // 0.
    const float x = std::clamp(u * float(w) - 0.5f, 0.0f, float(w - 1));
    const float y = std::clamp(v * float(h) - 0.5f, 0.0f, float(h - 1));
    // The clamp above keeps x and y from going negative, so the cast to int rounds down. In the
    // last column or row the second neighbour is the texel itself, which keeps the index inside
    // the buffer.
    const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    float c[4];
    for (int k = 0; k < 4; ++k) {
        // px must hold w * h * 4 bytes. The index is worked out in size_t so that a large image
        // cannot overflow int.
        auto at = [&](int xx, int yy) {
            return float(px[(size_t(yy) * size_t(w) + size_t(xx)) * 4 + size_t(k)]);
        };
        const float top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
        const float bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
        // Bytes become the 0..1 range of Color: top 100, bottom 200 and fy 0.25 blend to 125,
        // which is stored as about 0.49.
        c[k] = (top * (1 - fy) + bottom * fy) / 255.0f;
    }
    return Engine::Color(c[0], c[1], c[2], c[3]);
}

// PNG or JPG of RGBA8 pixels stored bottom row first.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& bottomFirst, int w, int h, bool png,
                            int quality) {
    // The stb writers expect the top row first, so the rows are copied in reverse order; without
    // this the saved image would be upside down.
    std::vector<uint8_t> topFirst(bottomFirst.size());
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(topFirst.data() + size_t(y) * row, bottomFirst.data() + size_t(h - 1 - y) * row,
                    row);
    std::vector<uint8_t> out;
    // stb may deliver the file in several pieces, so each one is appended. The lambda captures
    // nothing because stb takes a plain function pointer; the vector travels through the context
    // argument.
    auto sink = [](void* context, void* data, int size) {
        auto* b = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(
            static_cast<std::vector<uint8_t>*>(context)->end(), b, b + size);
    };
    // The PNG writer needs the row stride in bytes and ignores quality. The JPG writer takes the
    // quality, held to 1..100, and drops the alpha channel.
    const int ok = png ? stbi_write_png_to_func(sink, &out, w, h, 4, topFirst.data(), int(row))
                       : stbi_write_jpg_to_func(sink, &out, w, h, 4, topFirst.data(),
                                                std::clamp(quality, 1, 100));
    // Pieces may have arrived before a failure, so they are thrown away: for the caller an empty
    // result means failure.
    if (!ok) out.clear();
    return out;
}

}  // namespace

bool ResourceLoader::CompressTextureAndSave(const std::string& inputPath,
                                            const std::string& outputPath, int64_t maxFileSize,
                                            int maxTexSize, int quality, bool useRT,
                                            const std::string& outputTexFormat) {
    Engine::Ref<Engine::Texture2D> made;
    const bool ok = CompressTextureAndSave_2(inputPath, outputPath, maxFileSize, maxTexSize,
                                             quality, useRT, outputTexFormat, made);
    // The texture is destroyed on failure too, since the inner call hands it over before it knows
    // whether encoding and saving worked.
    if (made) Engine::Object::Destroy(made.Get());
    return ok;
}

Engine::Ref<Engine::Texture2D> ResourceLoader::ResizeTexture(Engine::Texture2D* source,
                                                             int newWidth, int newHeight,
                                                             Engine::FilterMode filter) {
    if (!source) throw Engine::ArgumentError("ResourceLoader.ResizeTexture: no source texture");
    // Sizes outside 1..8192 are pulled to the nearest limit rather than refused, so the result can
    // differ in size from the request.
    newWidth = std::clamp(newWidth, 1, 8192);
    newHeight = std::clamp(newHeight, 1, 8192);
    // This changes the caller's texture, and the filter stays set after the return.
    source->filterMode(filter);
    Engine::RenderTexture* target = Engine::RenderTexture::GetTemporary(newWidth, newHeight, 0);
    target->filterMode(filter);
    Engine::RenderTexture::active(target);
    Engine::Graphics::Blit(source, target);
    Engine::Ref<Engine::Texture2D> made(new Engine::Texture2D(newWidth, newHeight));
    // The pixels must be read before the temporary target is released further down, as it may then
    // be reused.
    made->LoadRawTextureData(Engine::Graphics::ReadPixels(target, 0, 0, newWidth, newHeight));
    made->Apply();
    Engine::RenderTexture::active(nullptr);  // reset to none, as the scaling leaves it
    Engine::RenderTexture::ReleaseTemporary(target);
    return made;
}

bool ResourceLoader::CompressTextureAndSave_2(const std::string& inputPath,
                                              const std::string& outputPath, int64_t maxFileSize,
                                              int maxTexSize, int quality, bool useRT,
                                              const std::string& outputTexFormat,
                                              Engine::Ref<Engine::Texture2D>& newTexture) {
    // Cleared first, so that each early return leaves the caller with null and nothing to destroy.
    newTexture = nullptr;
    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(inputPath, ec)) {
        Logger::LogError(inputPath + " does not exsit");
        return false;
    }
    // The limit itself is excluded: with maxFileSize 1000 a file of 999 bytes passes and one of
    // 1000 is refused.
    if (int64_t(std::filesystem::file_size(inputPath, ec)) >= maxFileSize) {
        Logger::LogError(inputPath + " is too large!");
        return false;
    }
    std::vector<uint8_t> data;
    try {
        data = qv::ReadFile(inputPath);
    } catch (const std::exception& e) {
        // No return here: data stays empty after a failed read, and the check for empty data below
        // ends the call.
        Logger::LogError(e.what());
    }
    Logger::Log(
        qv::FormatN("data len = {0}B, {1}M", data.size(), float(data.size()) / 1024.0f / 1024.0f));
    if (data.empty()) {
        Logger::LogError("can't load image");
        return false;
    }
    // The 2 by 2 size is only a start; LoadImage replaces it, so the size is read after decoding.
    Engine::Ref<Engine::Texture2D> decoded(new Engine::Texture2D(2, 2));
    if (!decoded->LoadImage(data)) {
        Logger::LogError(inputPath + ": the data is no PNG or JPG image");
        Engine::Object::Destroy(decoded.Get());
        return false;
    }
    const int w = decoded->width(), h = decoded->height(), s = std::max(w, h);
    Engine::Ref<Engine::Texture2D> result = decoded;
    // Zero or a negative maxTexSize turns shrinking off, and a smaller image is never enlarged.
    if (maxTexSize > 0 && maxTexSize < s) {
        // Both sides take the same factor and are rounded up. For 2048 by 3 with a limit of 1024
        // the factor is 0.5, giving 1024 by 2.
        const int nw = std::max(1, int(std::ceil(float(maxTexSize) / float(s) * float(w))));
        const int nh = std::max(1, int(std::ceil(float(maxTexSize) / float(s) * float(h))));
        if (useRT) {
            result = ResizeTexture(decoded.Raw(), nw, nh, Engine::FilterMode::Trilinear);
        } else {
            const auto px = decoded->GetRawTextureData();
            result = new Engine::Texture2D(nw, nh);
            // Each new pixel samples at its own centre. Going from 4 to 2 columns, x = 0 gives u =
            // 0.25, which Bilinear turns into 0.5: the mean of texels 0 and 1.
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x)
                    result->SetPixel(x, y,
                                     Bilinear(px, w, h, (float(x) + 0.5f) / float(nw),
                                              (float(y) + 0.5f) / float(nh)));
            result->Apply();
        }
        // Only destroyed after shrinking; otherwise result is this same texture.
        Engine::Object::Destroy(decoded.Get());
    }
    // The comparison is exact, so "PNG" or ".png" also ends up as JPG.
    const bool png = outputTexFormat == "png";
    const auto encoded =
        Encode(result->GetRawTextureData(), result->width(), result->height(), png, quality);
    // Set before the checks below: from here on the caller has a texture to destroy even when the
    // call returns false.
    newTexture = result;
    if (encoded.empty()) {
        Logger::LogError("can't generate newData!");
        return false;
    }
    Logger::Log(qv::FormatN("new texture size: {0},{1}, format: {2}, and data len = {3}B, {4}M",
                            result->width(), result->height(), "RGBA32", encoded.size(),
                            float(encoded.size()) / 1024.0f / 1024.0f));
    try {
        qv::WriteFileAtomic(outputPath, qv::ByteView(encoded));
    } catch (const std::exception& e) {
        Logger::LogError(e.what());
        return false;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    Logger::Log(qv::FormatN("Compressing {0} costs {1}ms", inputPath, ms));
    return true;
}

}  // namespace QVGame
