#pragma once
// What UI images show: a native texture, or a region of another UI texture (an atlas page),
// with its own reference count for the users that share it. A region may be stored rotated a
// quarter turn in its atlas: `width` and `height` are then the upright sizes, and the stored
// rectangle is `height` wide and `width` high. Disposing frees the native texture only when the
// destroy method says so (a texture decoded from a file belongs to its UI texture; one from a
// bundle belongs to the bundle). Main thread.
#include "base/Maths.h"
#include "graphics/Texture.h"
#include "scene/Object.h"
#include "ui/Rect.h"

namespace UI {

enum class DestroyMethod { Destroy = 0, Unload = 1, None = 2 };

class UiTexture : public Engine::Object {
public:
    explicit UiTexture(Engine::Texture* texture);
    // A region of root in its pixels, y down from the top of the texture, as stored.
    UiTexture(UiTexture* root, const Rect& region, bool rotated);
    ~UiTexture() override;

    QV_PROPERTY Engine::Texture* nativeTexture() const;
    QV_PROPERTY UiTexture* root() const;
    // The stored region in texture coordinates (origin bottom left).
    QV_PROPERTY Rect uvRect() const;
    QV_PROPERTY bool rotated() const;
    QV_PROPERTY int width() const;
    QV_PROPERTY int height() const;
    QV_PROPERTY int refCount() const;
    QV_PROPERTY void refCount(int value);
    QV_PROPERTY DestroyMethod destroyMethod() const;
    QV_PROPERTY void destroyMethod(DestroyMethod value);
    QV_PROPERTY bool disposed() const;
    void IncRef();
    void DecRef();
    void Dispose();

    // The texture coordinates of the upright region's corners: bottom left, top left, top
    // right, bottom right, for the fractions (s, t) of the upright region.
    QV_HIDDEN Engine::Vector2 UvAt(float s, float t) const;

    QV_PROPERTY static UiTexture* Empty();

private:
    Engine::Ref<Engine::Texture> native_;
    Engine::Ref<UiTexture> root_;
    Rect uv_{0, 0, 1, 1};
    bool rotated_ = false, disposed_ = false;
    int width_ = 0, height_ = 0, refCount_ = 0;
    DestroyMethod destroy_ = DestroyMethod::Destroy;
};

}  // namespace UI
