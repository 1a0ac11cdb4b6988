#pragma once
// The callback types of the loaders.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Callback.h"

namespace Engine {
class Object;
class Texture2D;
}  // namespace Engine

namespace QVGame {

// The loaded engine object; null on failure.
using LoadAssetCallback = Engine::Callback<void(Engine::Object* resultObject)>;
// The loaded bytes; none on failure.
using LoadBinaryAssetCallback = Engine::Callback<void(std::optional<std::vector<uint8_t>> bytes)>;
// The loaded texture; null on failure.
using LoadTextureCallback = Engine::Callback<void(Engine::Texture2D* texture)>;
// Told the MD5 path of the file whose download a loader starts.
using StartDownloadCallback = Engine::Callback<void(std::string url)>;

}  // namespace QVGame
