#pragma once
// A named region of an atlas page: the page's texture and the region in its pixels (y down from
// the top), stored a quarter turn round when `rotated`. Bundles give sprites as the sub-assets
// of an entry of the kind "SpriteAtlas", whose asset is the page: its payload is a 4-byte
// little-endian length, that many bytes of JSON {"sprites": [{"name": "sword", "rect":
// [x, y, w, h], "rotated": false}]} and the page's PNG or JPG.
#include "graphics/Texture2D.h"
#include "scene/Object.h"
#include "ui/Rect.h"

namespace UI {

class Sprite : public Engine::Object {
public:
    Sprite(Engine::Texture* texture, const Rect& rect, bool rotated);
    ~Sprite() override;
    QV_PROPERTY Engine::Texture* texture() const;
    QV_PROPERTY Rect rect() const;
    QV_PROPERTY bool rotated() const;
    // A sprite atlas entry's payload (for packers and tests).
    static std::vector<uint8_t> PackAtlas(const std::string& spritesJson,
                                          const std::vector<uint8_t>& image);

private:
    Engine::Ref<Engine::Texture> texture_;
    Rect rect_;
    bool rotated_;
};

}  // namespace UI
