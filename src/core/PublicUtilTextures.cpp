// Copies between textures, render targets and sprites, and the UV arithmetic of UI images: the
// pixel work of the facade, apart from its scene and screen helpers.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "core/PublicUtil.h"
#include "graphics/Graphics.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Shader.h"
#include "scene/Transform.h"

namespace QVGame {

namespace {

// A t that is infinite or NaN counts as 0 and gives a; other values are held to 0..1, so the
// result stays between a and b.
float Lerp01(float a, float b, float t) {
    t = std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
    return a + (b - a) * t;
}

// An image or texture side of zero yields the fraction 0 instead of infinity or NaN.
float Div(float a, float b) {
    return b != 0 ? a / b : 0;
}

// The test is a negated "all is well", so a NaN in the rectangle fails it too. In a texture 16
// wide, x 10 with width 7 ends at 17 and throws.
void CheckRegion(int w, int h, const UI::Rect& r, const char* what) {
    if (!(r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1 && r.xMax() <= float(w) &&
          r.yMax() <= float(h)))
        throw Engine::ArgumentError(std::string("PublicUtil.") + what +
                                    ": the region lies outside the texture");
}

}  // namespace

// Pixel (x, y) moves to (y, w - 1 - x), and the sides swap. For a 2x3 source the result is 3x2:
// (0, 0) goes to (0, 1) and (1, 2) to (2, 0). With y up that is a quarter turn clockwise.
Engine::Ref<Engine::Texture2D> PublicUtil::Texture2DRotate(Engine::Texture2D* ori) {
    if (!ori) return nullptr;
    const int w = ori->width(), h = ori->height();
    Engine::Ref<Engine::Texture2D> out(new Engine::Texture2D(h, w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out->SetPixel(y, w - 1 - x, ori->GetPixel(x, y));
    out->Apply();
    return out;
}

Engine::Ref<Engine::Texture2D> PublicUtil::Texture2Texture2d(Engine::Texture* texture,
                                                             const UI::Rect& rect) {
    if (!texture) return nullptr;
    // Truncated before the check, so that the numbers checked are the ones used below: a width of
    // 0.9 becomes 0 and is refused.
    const UI::Rect r(std::trunc(rect.x), std::trunc(rect.y), std::trunc(rect.width),
                     std::trunc(rect.height));
    CheckRegion(texture->width(), texture->height(), r, "Texture2Texture2d");
    // Remembered so that the caller gets back the active target it had.
    Engine::Ref<Engine::RenderTexture> previous(Engine::RenderTexture::active());
    Engine::RenderTexture* temp =
        Engine::RenderTexture::GetTemporary(texture->width(), texture->height(), 32);
    Engine::Graphics::Blit(texture, temp);
    auto px = Engine::Graphics::ReadPixels(temp, int(r.x), int(r.y), int(r.width), int(r.height));
    // The old target is put back before the temporary one is released, so a released target is not
    // left active.
    Engine::RenderTexture::active(previous.Get());
    Engine::RenderTexture::ReleaseTemporary(temp);
    Engine::Ref<Engine::Texture2D> out(new Engine::Texture2D(int(r.width), int(r.height)));
    out->LoadRawTextureData(px);
    out->Apply();
    return out;
}

// Copies cutScope without scaling; targetScope gives the size of the new texture and the offset
// inside it. A 4x4 cut with a target of (2, 2, 10, 10) fills columns and rows 2 to 5 of a 10x10
// texture.
Engine::Ref<Engine::Texture2D> PublicUtil::CopyOrCutTexture2d(Engine::Texture2D* source,
                                                              const UI::Rect& cutScope,
                                                              const UI::Rect& targetScope) {
    if (!source) return nullptr;
    CheckRegion(source->width(), source->height(), cutScope, "CopyOrCutTexture2d");
    Engine::Ref<Engine::Texture2D> out(new Engine::Texture2D(std::max(1, int(targetScope.width)),
                                                             std::max(1, int(targetScope.height))));
    const int cx = int(cutScope.x), cy = int(cutScope.y), tx = int(targetScope.x),
              ty = int(targetScope.y);
    // Truncating start and size can only shorten the reach, so reads stay inside the checked
    // region: start 1.5 and size 2.5 end at 4, and columns 1 and 2 are read.
    for (int y = 0; y < int(cutScope.height); ++y)
        for (int x = 0; x < int(cutScope.width); ++x)
            out->SetPixel(tx + x, ty + y, source->GetPixel(cx + x, cy + y));
    return out;
}

Engine::Ref<Engine::Texture2D> PublicUtil::CaptureTexture2d(Engine::Texture2D* source) {
    if (!source) return nullptr;
    const UI::Rect all(0, 0, float(source->width()), float(source->height()));
    return CopyOrCutTexture2d(source, all, all);
}

Engine::Ref<Engine::Texture2D> PublicUtil::RenderTexture2Texture2d(Engine::RenderTexture* rt) {
    if (!rt) return nullptr;
    Engine::RenderTexture::active(rt);
    Engine::Ref<Engine::Texture2D> out(new Engine::Texture2D(rt->width(), rt->height()));
    out->LoadRawTextureData(Engine::Graphics::ReadPixels(rt, 0, 0, rt->width(), rt->height()));
    out->Apply();
    return out;
}

// Null passes through both steps: a null rt gives a null read-back, which gives a null copy, so
// only the destruction needs a test.
Engine::Ref<Engine::Texture2D> PublicUtil::CaptureRenderTexture(Engine::RenderTexture* rt) {
    Engine::Ref<Engine::Texture2D> read = RenderTexture2Texture2d(rt);
    Engine::Ref<Engine::Texture2D> out = CaptureTexture2d(read.Get());
    // The read-back is only a step on the way.
    if (read) Engine::Object::Destroy(read.Raw());
    return out;
}

Engine::Ref<Engine::Texture2D> PublicUtil::UiTexture2Texture2d(UI::UiTexture* texture) {
    if (!texture || !texture->nativeTexture()) return nullptr;
    Engine::Texture* n = texture->nativeTexture();
    const UI::Rect uv = texture->uvRect();
    // A rotated region lies on its side in the page: an image 30 wide and 50 high takes up 50x30
    // there.
    const float w = float(texture->rotated() ? texture->height() : texture->width());
    const float h = float(texture->rotated() ? texture->width() : texture->height());
    // Rounded because Texture2Texture2d truncates: a start that comes out of the UV product as
    // 63.9999 would otherwise lose a pixel.
    const UI::Rect source(std::round(uv.x * float(n->width())),
                          std::round(uv.y * float(n->height())), w, h);
    Engine::Ref<Engine::Texture2D> copy = Texture2Texture2d(n, source);
    if (!texture->rotated()) return copy;
    // Turning makes a second texture, so the sideways one is destroyed once it has been read.
    Engine::Ref<Engine::Texture2D> upright = Texture2DRotate(copy.Raw());
    Engine::Object::Destroy(copy.Raw());
    return upright;
}

Engine::Ref<UI::Sprite> PublicUtil::Texture2Sprite(Engine::Texture2D* t2d) {
    if (!t2d) return nullptr;
    return Engine::Ref<UI::Sprite>(
        new UI::Sprite(t2d, UI::Rect(0, 0, float(t2d->width()), float(t2d->height())), false));
}

// The sprite gets its own upright texture, unlike UiTexture2SpriteWithoutRotation, which points at
// the shared page and turns nothing.
Engine::Ref<UI::Sprite> PublicUtil::UiTexture2Sprite(UI::UiTexture* texture) {
    if (!texture) return nullptr;
    Engine::Ref<Engine::Texture2D> copy = UiTexture2Texture2d(texture);
    return Texture2Sprite(copy.Get());
}

Engine::Ref<UI::Sprite> PublicUtil::UiTexture2SpriteWithoutRotation(UI::UiTexture* texture) {
    if (!texture || !texture->nativeTexture()) return nullptr;
    Engine::Texture* n = texture->nativeTexture();
    const UI::Rect uv = texture->uvRect();
    // yUp is the region's lower edge measured from the bottom of the page. On a page 1024 high,
    // yUp 100 and height 50 give a top of 1024 - 100 - 50 = 874.
    const float x = uv.x * float(n->width()), yUp = uv.y * float(n->height());
    const float w = float(texture->width()), h = float(texture->height());
    // Sprite rectangles run y down from the top of their page.
    return Engine::Ref<UI::Sprite>(
        new UI::Sprite(n, UI::Rect(x, float(n->height()) - yUp - h, w, h), false));
}

// Finds which part of the page shows under localRect, given in the image's own coordinates with y
// down. The corners go to uv as lower left, upper left, upper right, lower right; callers build
// meshes on that order.
UI::Rect PublicUtil::GetImageUVRect(UI::Image* image, const UI::Rect& localRect,
                                    std::vector<Engine::Vector2>& uv) {
    // Four entries are there even when the image has no texture, so callers can index 0 to 3
    // without a test.
    uv.assign(4, {});
    if (!image || !image->texture()) return {};
    UI::UiTexture* tex = image->texture();
    const float width = image->width(), height = image->height();
    const UI::Rect R = localRect.Intersection(UI::Rect(0, 0, width, height));
    const UI::Rect T = tex->uvRect();
    // Fractions of the upright region, y up.
    float s0, s1, t0, t1;
    if (!image->hasScale9Grid()) {
        s0 = Div(R.xMin(), width), s1 = Div(R.xMax(), width);
        // The y direction turns here, so yMax gives the lower edge: in a height of 100, rows 10 to
        // 30 become t 0.7 to 0.9.
        t0 = Div(height - R.yMax(), height), t1 = Div(height - R.yMin(), height);
    } else {
        const UI::Rect G = image->scale9Grid();
        const float tw = float(tex->width()), th = float(tex->height());
        const float c0 = Div(G.xMin(), tw), c1 = Div(G.xMax(), tw);
        const float d0 = Div(th - G.yMax(), th), d1 = Div(th - G.yMin(), th);
        // The size of the stretched middle on screen: the image less its fixed borders. With a
        // texture 30 wide, a grid from 10 to 20 and an image 100 wide, cw is 80; x 50 is then (50
        // - 10) / 80 = 0.5 of the way from c0 = 1/3 to c1 = 2/3. Points over a border clamp to the
        // nearer edge of the middle.
        const float cw = width - (tw - G.width), ch = height - (th - G.height);
        // The lower border in texture pixels, needed because t is measured from the bottom while
        // the grid is measured from the top.
        const float below = th - G.yMax();
        s0 = Lerp01(c0, c1, Div(R.xMin() - G.xMin(), cw));
        s1 = Lerp01(c0, c1, Div(R.xMax() - G.xMin(), cw));
        t0 = Lerp01(d0, d1, Div(height - R.yMax() - below, ch));
        t1 = Lerp01(d0, d1, Div(height - R.yMin() - below, ch));
    }
    // Holds the fractions inside the region even if the grid reaches beyond the texture, so
    // neighbours on the same page are not sampled.
    s0 = std::clamp(s0, 0.f, 1.f), s1 = std::clamp(s1, 0.f, 1.f);
    t0 = std::clamp(t0, 0.f, 1.f), t1 = std::clamp(t1, 0.f, 1.f);
    const UI::Rect U(T.x + s0 * T.width, T.y + t0 * T.height, (s1 - s0) * T.width,
                     (t1 - t0) * T.height);
    // Both branches list the same image corners in the same order; for a rotated region UvAt does
    // the turning, which a plain rectangle cannot express.
    if (tex->rotated()) {
        uv[0] = tex->UvAt(s0, t0), uv[1] = tex->UvAt(s0, t1);
        uv[2] = tex->UvAt(s1, t1), uv[3] = tex->UvAt(s1, t0);
    } else {
        uv[0] = {U.xMin(), U.yMin()}, uv[1] = {U.xMin(), U.yMax()};
        uv[2] = {U.xMax(), U.yMax()}, uv[3] = {U.xMax(), U.yMin()};
    }
    return U;
}

void PublicUtil::SetRendererTextureBackground(Engine::Camera* camera, Engine::Node* background,
                                              UI::Image* image, float width, float height,
                                              UI::Image* image1, UI::Image* image2) {
    if (!camera || !background || !image || !image1 || !image1->texture()) return;
    Engine::Transform* t = background->transform();
    Engine::Vector3 p = t->position();
    p.z = camera->farClipPlane();
    t->position(p);
    // Only the corner of image is converted into the other image's space; width and height are
    // used as passed.
    auto inLocal = [&](UI::Image* of) {
        const Engine::Vector2 at = of->GlobalToLocal(image->LocalToGlobal({0, 0}));
        return UI::Rect(at.x, at.y, width, height);
    };
    std::vector<Engine::Vector2> uv1, uv2;
    const UI::Rect U1 = GetImageUVRect(image1, inLocal(image1), uv1);
    // GetImageUVRect always fills four entries, so from here on a non-empty uv2 means that there
    // is a second texture.
    if (image2 && image2->texture()) GetImageUVRect(image2, inLocal(image2), uv2);
    std::vector<Engine::Vector3> vertices(4), second(4);
    for (int i = 0; i < 4; ++i) {
        const auto& u = uv1[size_t(i)];
        // Maps U1 onto the square from -1 to 1: with U1 from 0.25 to 0.75, u 0.25 gives -1 and
        // 0.75 gives 1.
        vertices[size_t(i)] = {Div(u.x - U1.x, U1.width) * 2 - 1,
                               Div(u.y - U1.y, U1.height) * 2 - 1, 0};
        if (!uv2.empty()) second[size_t(i)] = {uv2[size_t(i)].x, uv2[size_t(i)].y, 0};
    }
    Engine::Ref<Engine::Mesh> mesh(new Engine::Mesh());
    mesh->name("Background");
    mesh->vertices(vertices);
    mesh->uv(uv1);
    // The second texture's coordinates ride in the normals: the background shader reads them
    // there.
    if (!uv2.empty()) mesh->normals(second);
    mesh->colors(std::vector<Engine::Color>(4, Engine::Color(1, 1, 1, 1)));
    // Two triangles share the diagonal from corner 0 to corner 2, so this depends on the corner
    // order of GetImageUVRect.
    mesh->triangles({0, 1, 2, 2, 3, 0});
    // A repeated call reuses the components and gives them a new mesh and material.
    auto* filter = background->GetOrAddComponent<Engine::MeshFilter>();
    filter->sharedMesh(mesh.Raw());
    auto* renderer = background->GetOrAddComponent<Engine::MeshRenderer>();
    Engine::Ref<Engine::Material> m(new Engine::Material(Engine::Shader::Find("Game/FullScreen")));
    m->mainTexture(image1->texture()->nativeTexture());
    if (!uv2.empty()) {
        m->SetTexture("_Tex2", image2->texture()->nativeTexture());
        m->EnableKeyword("_TEX2_ON");
    }
    renderer->material(m.Raw());
}

}  // namespace QVGame
