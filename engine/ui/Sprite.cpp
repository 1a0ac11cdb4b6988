/*
 * Turns a packed atlas payload into a page texture and its Sprite objects, through two functions
 * registered with AssetKinds. DecodeAtlas checks the payload and keeps its JSON and pixels in a
 * Decoded; CreateAtlas then moves those pixels into the page and makes a Sprite for each requested
 * sub-path that the JSON names. PackAtlas writes the layout that DecodeAtlas reads, so the two
 * must change together.
 */
#include "ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "assets/AssetKinds.h"
#include "base/Error.h"

namespace UI {
namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    nlohmann::json sprites;
};

std::shared_ptr<void> DecodeAtlas(const qv::Bytes& payload) {
    if (payload.size() < 4) return nullptr;
    const uint32_t n = uint32_t(payload[0]) | uint32_t(payload[1]) << 8 |
                       uint32_t(payload[2]) << 16 | uint32_t(payload[3]) << 24;
    // Subtracts from the size, at least 4 here, because adding 4 to n could wrap in 32 bits. A
    // 10-byte payload allows n up to 6.
    if (n > payload.size() - 4) return nullptr;
    auto d = std::make_shared<Decoded>();
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the object
    // test below rejects.
    d->sprites =
        nlohmann::json::parse(payload.begin() + 4, payload.begin() + 4 + n, nullptr, false);
    if (!d->sprites.is_object()) return nullptr;
    const std::vector<uint8_t> image(payload.begin() + 4 + n, payload.end());
    if (!Engine::Texture2D::DecodeImage(image, d->width, d->height, d->rgba)) return nullptr;
    return d;
}

std::vector<Engine::Ref<Engine::Object>> CreateAtlas(Engine::AssetData& data) {
    auto* d = static_cast<Decoded*>(data.decoded.get());
    if (!d) return {};
    Engine::Ref<Engine::Texture2D> page(new Engine::Texture2D(1, 1));
    page->name(data.name);
    // Moves the pixels out, so a Decoded can serve only one call.
    page->AdoptPixels(d->width, d->height, std::move(d->rgba));
    std::vector<Engine::Ref<Engine::Object>> out{Engine::Ref<Engine::Object>(page.Raw())};
    const auto& list = d->sprites.value("sprites", nlohmann::json::array());
    for (const auto& path : data.subPaths) {
        const auto slash = path.find_last_of('/');
        const std::string bare = path.substr(slash == std::string::npos ? 0 : slash + 1);
        // Stays null when no entry has the name. It is pushed even so, which keeps out[i + 1]
        // matched to subPaths[i], with the page at out[0].
        Engine::Ref<Engine::Object> made;
        for (const auto& s : list) {
            if (!s.is_object() || s.value("name", "") != bare) continue;
            const auto& r = s.value("rect", nlohmann::json::array());
            if (!r.is_array() || r.size() != 4 || !r[0].is_number() || !r[1].is_number() ||
                !r[2].is_number() || !r[3].is_number())
                throw Engine::FormatError("sprite '" + bare + "' has no rectangle");
            Rect rect(r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>());
            if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
                rect.xMax() > float(page->width()) || rect.yMax() > float(page->height()))
                throw Engine::FormatError("sprite '" + bare + "' lies outside its page");
            made = new Sprite(page.Raw(), rect, s.value("rotated", false));
            made->name(bare);
            break;
        }
        out.push_back(made);
    }
    return out;
}

// The comma expression yields true after registering, so the call runs during static
// initialisation.
const bool g_kind =
    (Engine::AssetKinds::Register("SpriteAtlas", {&DecodeAtlas, &CreateAtlas}), true);

}  // namespace

Sprite::Sprite(Engine::Texture* texture, const Rect& rect, bool rotated)
    : texture_(texture), rect_(rect), rotated_(rotated) {}
Sprite::~Sprite() = default;

Engine::Texture* Sprite::texture() const {
    return texture_.Get();
}
Rect Sprite::rect() const {
    return rect_;
}
bool Sprite::rotated() const {
    return rotated_;
}

std::vector<uint8_t> Sprite::PackAtlas(const std::string& spritesJson,
                                       const std::vector<uint8_t>& image) {
    const auto n = uint32_t(spritesJson.size());
    std::vector<uint8_t> out(4 + spritesJson.size() + image.size());
    // Lowest byte first: a length of 300 gives 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(n >> (8 * i));
    std::copy(spritesJson.begin(), spritesJson.end(), out.begin() + 4);
    std::copy(image.begin(), image.end(), out.begin() + 4 + long(spritesJson.size()));
    return out;
}

}  // namespace UI
