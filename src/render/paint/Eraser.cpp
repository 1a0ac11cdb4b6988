/*
 * Erases by keeping each pixel as a float colour in _oriColors, the master copy that strokes edit
 * and Upload turns back into bytes for _targetTexture. SetTarget fills the array and puts the copy
 * on the material, and SetPaintSize must give a positive size before SmothErase does anything.
 * SmothErase scales the touch point to texture pixels, stamps from the last point with Erase, lets
 * Smooth soften the pixels listed as dirty, then uploads. ReleaseTouch belongs between strokes, or
 * the next one is joined to the end of the last.
 */
#include "render/paint/Eraser.h"
#include "render/paint/PaintStroke.h"

#include <algorithm>
#include <cmath>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/Memory.h"
#include "graphics/Renderer.h"
#include "render/paint/PaintStroke.h"
#include "scene/Node.h"

namespace QVGame {
namespace {

int s_blurRange = 0;

// Packs a pixel into one set key, row 2 and column 5 giving 200005; keys are unique as long as
// columns stay below 100000.
long long Key(int row, int column) {
    return (long long)column + (long long)row * 100000;
}

}  // namespace

Eraser::Eraser() = default;
Eraser::~Eraser() = default;

int Eraser::s_BLUR_RANGE() {
    return s_blurRange;
}

void Eraser::s_BLUR_RANGE(int value) {
    s_blurRange = value;
}

Engine::Texture2D* Eraser::targetTexture() const {
    return _targetTexture.Get();
}

void Eraser::SetTargetNode(Engine::Node* target) {
    SetTarget(target ? target->transform() : nullptr);
}

void Eraser::SetTarget(Engine::Transform* target) {
    if (!target) {
        qv::LogWarning("[Eraser] target为空，跳过");
        _target = nullptr;
        _targetMaterial = nullptr;
        _targetTexture = nullptr;
        _oriColors.clear();
        return;
    }
    if (_target.Raw() == target) {
        qv::LogWarning("[Eraser] 相同的target，跳过");
        return;
    }
    auto renderers = target->node()->GetComponentsInChildren<Engine::Renderer>(true);
    if (renderers.empty()) {
        qv::LogWarning(
            qv::FormatN("[Eraser] {0}没有Renderer，跳过，保持原样", target->node()->name()));
        return;
    }
    Engine::Material* material = renderers.front()->material();
    if (!material) {
        qv::LogWarning(qv::FormatN("[Eraser] {0}没有材质，跳过", target->node()->name()));
        _targetMaterial = nullptr;
        _targetTexture = nullptr;
        _oriColors.clear();
        return;
    }
    auto* source = dynamic_cast<Engine::Texture2D*>(material->mainTexture());
    if (!source) throw Engine::ArgumentError("Eraser.SetTarget: the main texture is not readable");
    int w = source->width(), h = source->height();
    std::vector<uint8_t> raw = source->GetRawTextureData();
    _oriColors.assign(size_t(w) * size_t(h), {});
    for (size_t i = 0; i < _oriColors.size() && i * 4 + 3 < raw.size(); ++i)
        _oriColors[i] = {raw[i * 4] / 255.f, raw[i * 4 + 1] / 255.f, raw[i * 4 + 2] / 255.f,
                         raw[i * 4 + 3] / 255.f};
    _targetTexture = Engine::MakeRef<Engine::Texture2D>(w, h);
    _targetTexture->name(source->name() + " (Erasable)");
    Upload();
    material->mainTexture(_targetTexture.Get());
    _target = target;
    _targetMaterial = material;
    qv::LogInfo(qv::FormatN("贴图：name={0}, width={1}, heigth={2}, colors={3}",
                            _targetTexture->name(), w, h, _oriColors.size()));
}

void Eraser::SetPaintSize(int s1, int s2) {
    m_width = s1;
    m_height = s2;
    qv::LogInfo(qv::FormatN("[Eraser] 初始化大小：width={0}, heigth={1}", s1, s2));
}

void Eraser::SetBrushSize(float size, int divide) {
    _brushSize = size;
    _brushSizeD10 = divide < 2 ? size : size / float(divide);
    qv::LogInfo(qv::FormatN("[Eraser] 初始化笔刷大小：{0}", size));
}

void Eraser::Erase(float x, float y, DirtyList* dirtyList, std::set<long long>* dirtyFlags) {
    int w = _targetTexture->width(), h = _targetTexture->height();
    int r = Engine::Mathf::SaturateToInt(std::trunc(double(_brushSize)));
    int xi = Engine::Mathf::SaturateToInt(std::trunc(double(x)));
    int yi = Engine::Mathf::SaturateToInt(std::trunc(double(y)));
    if (r < 0) r = 0;
    // Only the rows and columns inside the texture are walked, however large the brush.
    long long r2 = (long long)r * r;
    // Summed in long long, as a saturated centre plus the radius can exceed int. With h 256, yi
    // 250 and r 10 the rows are 240 to 255; a centre too far outside gives an empty range.
    int rowFrom = int(std::max(0LL, (long long)yi - r));
    int rowTo = int(std::min<long long>(h - 1, (long long)yi + r));
    int colFrom = int(std::max(0LL, (long long)xi - r));
    int colTo = int(std::min<long long>(w - 1, (long long)xi + r));
    for (int i = rowFrom; i <= rowTo; ++i)
        for (int e = colFrom; e <= colTo; ++e) {
            long long dx = e - xi, dy = i - yi;
            // The rim counts as inside: with r 2, offset (2, 0) gives 4 and is erased, (2, 1)
            // gives 5 and is kept.
            if (dx * dx + dy * dy > r2) continue;
            _oriColors[size_t(i) * size_t(w) + size_t(e)].a = 0;
            // insert reports true only the first time, so overlapping stamps list a pixel once and
            // Smooth averages it once.
            if (dirtyList && dirtyFlags && dirtyFlags->insert(Key(i, e)).second)
                dirtyList->emplace_back(i, e);
        }
}

void Eraser::SmothErase(float x, float y) {
    if (!_targetTexture || m_width <= 0 || m_height <= 0) return;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    float px = float(_targetTexture->width()) / float(m_width) * x;
    float py = float(_targetTexture->height()) / float(m_height) * y;
    // The first point of a stroke is only remembered; erasing starts with the next call.
    if (_lastPointX == 0 && _lastPointY == 0) {
        _lastPointX = px;
        _lastPointY = py;
        return;
    }
    bool smooth = s_blurRange > 0;
    _dirtyIndexList.clear();
    _dirtyFlags.clear();
    DirtyList* list = smooth ? &_dirtyIndexList : nullptr;
    std::set<long long>* flags = smooth ? &_dirtyFlags : nullptr;
    float dx = px - _lastPointX, dy = py - _lastPointY;
    float d2 = dx * dx + dy * dy;
    float step = _brushSizeD10;
    // Brush size 20 with divide 10 gives a step of 2. A move of 5 pixels then makes n = 3, with
    // stamps at 2, 4 and 6, the last slightly past the point. A move no longer than a step is one
    // stamp at the point itself.
    if (step > 0 && d2 > step * step) {
        float d = std::sqrt(d2);
        float ux = dx / d, uy = dy / d;
        double n = std::ceil(double(d) / double(step));
        double r = std::max(double(_brushSize), 0.0);
        long long from = 0, to = -1;
        // The box is widened by the radius, because a stamp centred outside can still reach in,
        // and by one more pixel for the truncation in Erase.
        if (PaintStroke::StampRange(_lastPointX, _lastPointY, ux, uy, step, n, -r - 1, -r - 1,
                                    _targetTexture->width() + r + 1,
                                    _targetTexture->height() + r + 1, from, to))
            for (long long i = from; i <= to; ++i)
                Erase(_lastPointX + ux * float(i) * step, _lastPointY + uy * float(i) * step, list,
                      flags);
    } else {
        Erase(px, py, list, flags);
    }
    _lastPointX = px;
    _lastPointY = py;
    if (smooth) Smooth(_dirtyIndexList);
    Upload();
}

// Replaces each erased alpha with the mean of its neighbours within range, clipped to the texture.
// With range 1, three opaque and five erased neighbours give 0.375. Results are written in place,
// so pixels later in the list average values already smoothed.
void Eraser::Smooth(const DirtyList& dirty) {
    int w = _targetTexture->width(), h = _targetTexture->height();
    int range = s_blurRange;
    for (auto [c, d] : dirty) {
        float sum = 0;
        int count = 0;
        for (int row = std::max(0, c - range); row <= std::min(h - 1, c + range); ++row)
            for (int col = std::max(0, d - range); col <= std::min(w - 1, d + range); ++col) {
                if (row == c && col == d) continue;
                sum += _oriColors[size_t(row) * size_t(w) + size_t(col)].a;
                ++count;
            }
        if (count > 0) _oriColors[size_t(c) * size_t(w) + size_t(d)].a = sum / float(count);
    }
}

void Eraser::Upload() {
    std::vector<uint8_t> raw(_oriColors.size() * 4);
    // Adding 0.5 makes the cast round to nearest, so 0.5 becomes 128 rather than 127.
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    for (size_t i = 0; i < _oriColors.size(); ++i) {
        auto& c = _oriColors[i];
        raw[i * 4] = byte(c.r);
        raw[i * 4 + 1] = byte(c.g);
        raw[i * 4 + 2] = byte(c.b);
        raw[i * 4 + 3] = byte(c.a);
    }
    _targetTexture->LoadRawTextureData(raw);
    _targetTexture->Apply();
}

// Scans the whole array on each call. Pixels that were transparent in the source count from the
// start; those that Smooth left with some alpha do not count.
float Eraser::GetProgress() {
    if (_oriColors.empty()) return 0;
    size_t clear = 0;
    for (auto& c : _oriColors)
        if (c.a <= 0) ++clear;
    return float(clear) / float(_oriColors.size());
}

// Returns null without a target material or its "_Color". The callback holds its own reference to
// the material, so the fade goes on after ReleaseTarget, and it stops writing once the material is
// destroyed.
Engine::Ref<Engine::Tween> Eraser::FadeOut(float duration) {
    if (!_targetMaterial || !_targetMaterial->HasProperty("_Color")) return nullptr;
    Engine::Ref<Engine::Material> material = _targetMaterial;
    Engine::Color from = material->GetColor("_Color");
    return Engine::Tween::Float(
        [material, from](float a) {
            if (!material->IsAlive()) return;
            Engine::Color c = from;
            c.a = a;
            material->SetColor("_Color", c);
        },
        from.a, 0, duration);
}

void Eraser::ReleaseTouch() {
    _lastPointX = 0;
    _lastPointY = 0;
}

// Destroys the texture, which SetTarget made, but only drops the references to the transform and
// material.
void Eraser::ReleaseTarget() {
    Memory::DestroyNull(_targetTexture);
    _target = nullptr;
    _targetMaterial = nullptr;
    _oriColors.clear();
}

void Eraser::OnDestroyed() {
    ReleaseTarget();
}

}  // namespace QVGame
