#pragma once
// Paints brush stamps into its own render texture on the GPU, one full-target blit of
// "Hidden/QV/BrushPaint" per stamp, with stamps every brush size along a stroke. Stroke points
// are in paint space (the size SetPaintSize gives, also the texture's); (0, 0) means no
// previous point. Nothing is painted before SetPaintSize, and points that are not finite are
// ignored.
#include "base/Maths.h"
#include "graphics/Material.h"
#include "graphics/RenderTexture.h"
#include "scene/Component.h"

namespace QVGame {

class BrushPaint : public Engine::Component {
public:
    BrushPaint();
    ~BrushPaint() override;

    // What Lua shows in the UI.
    QV_PROPERTY Engine::RenderTexture* renderTex() const;

    // A new target of s1 x s2; an earlier one goes back to the pool.
    void SetPaintSize(int s1, int s2);
    void SetBrushSize(float size, bool change);
    void SetBrushBound(float bound, bool change);
    void SetColor(float r, float g, float b, float a, bool change);
    void LerpPaint(float x, float y);
    void ReleaseTouch();
    // Fills the whole target with the colour.
    void ClearTexture(float r, float g, float b, float a);
    QV_HIDDEN void Paint(const Engine::Vector2& point);

protected:
    void Awake() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Material> m_painMat;
    Engine::Ref<Engine::RenderTexture> m_renderTex;
    int m_width = 0, m_height = 0;
    float m_brushSize = 0;
    Engine::Color m_color{0, 0, 0, 0};
    float m_brushBound = 0;
    Engine::Vector2 m_lastPoint;
    int m_colorId = 0, m_uvId = 0, m_sizeId = 0, m_boundId = 0, m_srcBlendId = 0, m_dstBlendId = 0;
};

}  // namespace QVGame
