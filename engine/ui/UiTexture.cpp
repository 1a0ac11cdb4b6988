/*
 * Describes a drawable area, either a whole native texture or a region of another UiTexture, by
 * its uv rectangle and upright size. Regions share the root's native texture and are not its
 * owner, so Dispose destroys the native one only for a rootless texture whose method is Destroy.
 */
#include "ui/UiTexture.h"

#include "graphics/Texture2D.h"

namespace UI {

UiTexture::UiTexture(Engine::Texture* texture) : native_(texture) {
    if (texture) {
        width_ = texture->width();
        height_ = texture->height();
        name(texture->name());
    }
}

UiTexture::UiTexture(UiTexture* root, const Rect& region, bool rotated)
    : root_(root), rotated_(rotated), destroy_(DestroyMethod::None) {
    if (!root) return;
    native_ = root->nativeTexture();
    const float tw = float(native_ ? native_->width() : 1),
                th = float(native_ ? native_->height() : 1);
    const Rect r = root->uvRect();
    // Region y runs down and v runs up, so the region's bottom edge gives the v origin. On a 200
    // by 100 page with uvs from 0 to 1, region (50, 10, 40, 20) becomes (0.25, 0.7, 0.2, 0.2).
    uv_ =
        Rect(r.x + region.x / tw * r.width, r.y + (1 - (region.y + region.height) / th) * r.height,
             region.width / tw * r.width, region.height / th * r.height);
    // The region is measured as stored, so a quarter turn swaps the sides.
    width_ = int(rotated ? region.height : region.width);
    height_ = int(rotated ? region.width : region.height);
}

UiTexture::~UiTexture() = default;

Engine::Texture* UiTexture::nativeTexture() const {
    return native_.Get();
}
UiTexture* UiTexture::root() const {
    return root_.Get();
}
Rect UiTexture::uvRect() const {
    return uv_;
}
bool UiTexture::rotated() const {
    return rotated_;
}
int UiTexture::width() const {
    return width_;
}
int UiTexture::height() const {
    return height_;
}
int UiTexture::refCount() const {
    return refCount_;
}
void UiTexture::refCount(int value) {
    refCount_ = value;
}
DestroyMethod UiTexture::destroyMethod() const {
    return destroy_;
}
void UiTexture::destroyMethod(DestroyMethod value) {
    destroy_ = value;
}
bool UiTexture::disposed() const {
    return disposed_;
}
void UiTexture::IncRef() {
    ++refCount_;
}
// Only counts; reaching zero disposes nothing here.
void UiTexture::DecRef() {
    --refCount_;
}

void UiTexture::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (destroy_ == DestroyMethod::Destroy && !root_ && native_)
        Engine::Object::Destroy(native_.Get());
    native_ = nullptr;
    root_ = nullptr;
}

Engine::Vector2 UiTexture::UvAt(float s, float t) const {
    // Stored rotated: the upright region's left edge is the stored bottom edge, read from
    // the right.
    const float a = rotated_ ? 1 - t : s, b = rotated_ ? s : t;
    // With uv_ (0.25, 0.7, 0.2, 0.2) and rotated set, (0, 0) reads (0.45, 0.7) and (0, 1) reads
    // (0.25, 0.7).
    return {uv_.x + a * uv_.width, uv_.y + b * uv_.height};
}

UiTexture* UiTexture::Empty() {
    static UiTexture* empty = [] {
        auto* t = new UiTexture(Engine::Texture2D::whiteTexture());
        static_cast<Engine::RefCounted*>(t)->AddRef();
        // Keeps Dispose from destroying the shared white texture.
        t->destroy_ = DestroyMethod::None;
        return t;
    }();
    return empty;
}

}  // namespace UI
