/*
 * Paints brush dabs into a temporary render texture by blitting with the brush material.
 * SetPaintSize must have created the texture before Paint has any effect. LerpPaint turns
 * successive touch points into a stroke by filling the gap from m_lastPoint, and ReleaseTouch ends
 * the stroke.
 */
#include "render/paint/BrushPaint.h"
#include "render/paint/PaintStroke.h"

#include <algorithm>
#include <cmath>

#include "core/Memory.h"
#include "graphics/Graphics.h"
#include "graphics/Shader.h"
#include "render/paint/PaintStroke.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {

BrushPaint::BrushPaint() = default;
BrushPaint::~BrushPaint() = default;

Engine::RenderTexture* BrushPaint::renderTex() const {
    return m_renderTex.Get();
}

void BrushPaint::Awake() {
    m_colorId = Engine::Shader::PropertyToID("_Color");
    m_uvId = Engine::Shader::PropertyToID("_UV");
    m_sizeId = Engine::Shader::PropertyToID("_Size");
    m_boundId = Engine::Shader::PropertyToID("_Bound");
    m_srcBlendId = Engine::Shader::PropertyToID("_SrcBlend");
    m_dstBlendId = Engine::Shader::PropertyToID("_DstBlend");
    m_painMat = Engine::MakeRef<Engine::Material>(ShaderManager::Get("Hidden/QV/BrushPaint"));
    m_painMat->SetFloat(m_srcBlendId, 5);
    m_painMat->SetFloat(m_dstBlendId, 10);
    // Replaces any bound stored before the component woke.
    SetBrushBound(100, true);
}

void BrushPaint::OnDestroyed() {
    if (m_renderTex) Engine::RenderTexture::ReleaseTemporary(m_renderTex.Get());
    m_renderTex = nullptr;
    Memory::DestroyNull(m_painMat);
}

// Gives the old texture back and takes another; the earlier picture is not carried over.
void BrushPaint::SetPaintSize(int s1, int s2) {
    m_width = s1;
    m_height = s2;
    if (m_renderTex) Engine::RenderTexture::ReleaseTemporary(m_renderTex.Get());
    m_renderTex = Engine::RenderTexture::GetTemporary(s1, s2, 0);
    m_renderTex->name("BrushPainter");
}

// With change false the argument is ignored and the stored size is sent to the material again,
// which is how ClearTexture restores it.
void BrushPaint::SetBrushSize(float size, bool change) {
    if (change) m_brushSize = size;
    if (m_painMat) m_painMat->SetFloat(m_sizeId, m_brushSize);
}

void BrushPaint::SetBrushBound(float bound, bool change) {
    if (change) m_brushBound = bound;
    if (m_painMat) m_painMat->SetFloat(m_boundId, m_brushBound);
}

void BrushPaint::SetColor(float r, float g, float b, float a, bool change) {
    if (change) m_color = {r, g, b, a};
    if (m_painMat) m_painMat->SetColor(m_colorId, m_color);
}

void BrushPaint::Paint(const Engine::Vector2& point) {
    if (!m_renderTex || !m_painMat || m_width <= 0 || m_height <= 0) return;
    if (point.x < 0 || point.y < 0 || point.x > float(m_width) || point.y > float(m_height)) return;
    // Pixels become a 0..1 position: (128, 64) on a 512 by 256 texture gives (0.25, 0.25).
    m_painMat->SetVector(m_uvId, {point.x / float(m_width), point.y / float(m_height), 0, 0});
    Engine::Graphics::Blit(nullptr, m_renderTex.Get(), m_painMat.Get(), -1);
}

void BrushPaint::LerpPaint(float x, float y) {
    // A NaN would pass Paint's range test, since comparisons with it are false, and would then
    // stay in m_lastPoint.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    Engine::Vector2 p(x, y);
    Paint(p);
    Engine::Vector2 d = p - m_lastPoint;
    // A last point at the origin means that no stroke is under way, so there is no gap to fill.
    if (m_lastPoint.x * m_lastPoint.x + m_lastPoint.y * m_lastPoint.y < 1e-10f) {
        m_lastPoint = p;
        return;
    }
    float length = d.Magnitude();
    if (m_brushSize > 0 && length * length > m_brushSize * m_brushSize) {
        // Dabs are one brush size apart: 100 pixels with size 30 gives n = 3.
        double n = std::floor(double(length) / m_brushSize);
        Engine::Vector2 u = d * (1 / length);
        // An empty range, so the loop runs only over what StampRange fills in.
        long long from = 0, to = -1;
        if (PaintStroke::StampRange(m_lastPoint.x, m_lastPoint.y, u.x, u.y, m_brushSize, n, 0, 0,
                                    m_width, m_height, from, to))
            for (long long i = from; i <= to; ++i)
                Paint({float(m_lastPoint.x + double(u.x) * double(i) * m_brushSize),
                       float(m_lastPoint.y + double(u.y) * double(i) * m_brushSize)});
    }
    m_lastPoint = p;
}

void BrushPaint::ReleaseTouch() {
    m_lastPoint = {0, 0};
}

void BrushPaint::ClearTexture(float r, float g, float b, float a) {
    if (!m_painMat) return;
    // Goes straight to the material, leaving m_brushSize and m_color untouched so that they can be
    // restored after the dab.
    m_painMat->SetFloat(m_sizeId, 0.1f);
    m_painMat->SetColor(m_colorId, {r, g, b, a});
    m_painMat->SetFloat(m_srcBlendId, 1);
    m_painMat->SetFloat(m_dstBlendId, 0);
    Paint({std::floor(float(m_width) / 2), std::floor(float(m_height) / 2)});
    SetBrushSize(m_brushSize, false);
    SetColor(m_color.r, m_color.g, m_color.b, m_color.a, false);
    m_painMat->SetFloat(m_srcBlendId, 5);
    m_painMat->SetFloat(m_dstBlendId, 10);
}

}  // namespace QVGame
